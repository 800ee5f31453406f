#include "library/html_links.h"

#include <gumbo.h>

#include <optional>
#include <vector>

namespace {

std::optional<QString> attributeOf(const GumboElement &element, const char *name) {
  if (const GumboAttribute *a = gumbo_get_attribute(&element.attributes, name)) return QString::fromUtf8(a->value);
  return std::nullopt;
}

// Children in document order, without recursion: a page may nest elements thousands deep.
template <typename Visit>
void forEachElement(const GumboNode *root, Visit visit) {
  std::vector<const GumboNode *> stack{root};
  while (!stack.empty()) {
    const GumboNode *node = stack.back();
    stack.pop_back();
    if (node->type != GUMBO_NODE_ELEMENT) continue;
    visit(node->v.element);
    const GumboVector &children = node->v.element.children;
    for (unsigned i = children.length; i > 0; --i)
      stack.push_back(static_cast<const GumboNode *>(children.data[i - 1]));
  }
}

void walk(const GumboNode *root, HtmlLinks &out) {
  forEachElement(root, [&](const GumboElement &element) {
    if (element.tag == GUMBO_TAG_A) {
      if (auto href = attributeOf(element, "href")) out.links << *href;
    } else if (element.tag == GUMBO_TAG_IFRAME || element.tag == GUMBO_TAG_EMBED) {
      if (auto src = attributeOf(element, "src")) out.links << *src;
    } else if (element.tag == GUMBO_TAG_FORM) {
      HtmlForm form;
      form.action = attributeOf(element, "action");
      form.method = attributeOf(element, "method").value_or(QString());
      GumboNode formNode;
      formNode.type = GUMBO_NODE_ELEMENT;
      formNode.v.element = element;
      forEachElement(&formNode, [&](const GumboElement &inner) {
        if (inner.tag != GUMBO_TAG_INPUT) return;
        if (auto name = attributeOf(inner, "name"))
          form.inputs.append({*name, attributeOf(inner, "value").value_or(QString())});
      });
      out.forms << form;
    }
  });
}

// The text of every text node under root, in document order.
QString textContent(const GumboNode *root) {
  QString text;
  std::vector<const GumboNode *> stack{root};
  while (!stack.empty()) {
    const GumboNode *node = stack.back();
    stack.pop_back();
    if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA) {
      text += QString::fromUtf8(node->v.text.text);
      continue;
    }
    if (node->type != GUMBO_NODE_ELEMENT) continue;
    const GumboVector &children = node->v.element.children;
    for (unsigned i = children.length; i > 0; --i)
      stack.push_back(static_cast<const GumboNode *>(children.data[i - 1]));
  }
  return text;
}

}  // namespace

HtmlBody readHtmlBody(const QByteArray &utf8Html) {
  HtmlBody out;
  GumboOutput *parsed =
      gumbo_parse_with_options(&kGumboDefaultOptions, utf8Html.constData(), static_cast<size_t>(utf8Html.size()));
  if (!parsed) return out;
  forEachElement(parsed->root, [&](const GumboElement &element) {
    if (element.tag == GUMBO_TAG_IMG && !out.firstImageSource)
      out.firstImageSource = attributeOf(element, "src").value_or(QString());
    if (element.tag == GUMBO_TAG_A) out.anchorLinks << attributeOf(element, "href").value_or(QString());
  });
  const GumboVector &top = parsed->root->v.element.children;
  for (unsigned i = 0; i < top.length; ++i) {
    const auto *node = static_cast<const GumboNode *>(top.data[i]);
    if (node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == GUMBO_TAG_BODY) out.text = textContent(node);
  }
  gumbo_destroy_output(&kGumboDefaultOptions, parsed);
  return out;
}

HtmlLinks readHtmlLinks(const QByteArray &utf8Html) {
  HtmlLinks out;
  GumboOutput *parsed =
      gumbo_parse_with_options(&kGumboDefaultOptions, utf8Html.constData(), static_cast<size_t>(utf8Html.size()));
  if (!parsed) return out;
  walk(parsed->root, out);
  gumbo_destroy_output(&kGumboDefaultOptions, parsed);
  return out;
}
