#pragma once
// The one place where bytes of a file meet Qt text: a fixed Windows-1252
// mapping, whatever the locale. The five bytes that Windows-1252 leaves
// undefined map to the C1 controls of the same value, so every byte has a
// character and comes back as itself.
#include <QString>
#include <string>
#include <string_view>

namespace velmora::ui {

QChar cp1252ToChar(unsigned char byte);
QString fromCp1252(std::string_view bytes);
// The characters of bytes written at out, one for each byte.
void fromCp1252Into(std::string_view bytes, QChar* out);
// Characters outside the mapping become "?".
std::string toCp1252(const QString& text);

}  // namespace velmora::ui
