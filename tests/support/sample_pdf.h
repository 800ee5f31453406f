// A small PDF of numbered pages ("Unit revision page n"), for the reader and the downloads.
#pragma once
#include <QByteArray>

QByteArray samplePdf(int pages);
