// Whether a PDF lets its text be copied: the permissions of its encryption dictionary, found
// inline or by reference, in either spelling of the number, and never in a string's bytes.
#include <gtest/gtest.h>

#include "library/pdf_copy_permission.h"
#include "support/encrypted_pdf.h"

namespace {

TEST(PdfCopyPermission, TheEncryptionDictionarysCopyBitDecides) {
  const struct {
    const char *what;
    QByteArray pdf;
    bool allowed;
  } cases[] = {
      {"protected, copying allowed", encryptedPdf(QStringLiteral("Open words"), -4), true},
      {"protected, copying forbidden", encryptedPdf(QStringLiteral("Closed words"), -20), false},
      {"no encryption", "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n", true},
      {"inline dictionary", "trailer << /Encrypt << /Filter /Standard /R 3 /P -3904 >> >>", false},
      {"the unsigned spelling", "trailer << /Encrypt << /Filter /Standard /P 4294967276 >> >>", false},
      {"the unsigned spelling, allowed", "trailer << /Encrypt << /Filter /Standard /P 4294967292 >> >>", true},
      {"other keys beginning with P and a /P inside a string",
       "7 0 obj\n<< /Perms <0011> /O (x /P -20 y) /CF << /StdCF << /P -20 >> >> /P -4 >>\nendobj\n"
       "trailer << /Encrypt 7 0 R >>",
       true},
      {"the object's later definition wins",
       "7 0 obj << /P -4 >> endobj\n17 0 obj << /P -4 >> endobj\n7 0 obj << /P -20 >> endobj\n"
       "trailer << /Encrypt 7 0 R >>",
       false},
      {"a reference to nothing", "trailer << /Encrypt 9 0 R >>", true},
      {"cut short", "trailer << /Encrypt << /Filter /Standard /P", true},
  };
  for (const auto &c : cases) EXPECT_EQ(pdf_copy_permission::allowsCopying(c.pdf), c.allowed) << c.what;
  EXPECT_TRUE(pdf_copy_permission::fileAllowsCopying(QStringLiteral("missing-file.pdf")));
}

}  // namespace
