#pragma once

#include <QByteArrayView>
#include <functional>

// A GNU gettext message catalogue (a compiled ".mo" file) of either byte order, read without libintl,
// which answers only for the current language.
namespace GettextCatalogue {

// Calls each with every message's original and translation, in the file's order; for plural forms the
// first of each, and a message with a context keeps its context before the 0x04. The whole file is
// checked first, so a damaged catalogue gives false and calls nothing.
bool read(QByteArrayView data, const std::function<void(QByteArrayView original, QByteArrayView translation)>& each);

} // namespace GettextCatalogue
