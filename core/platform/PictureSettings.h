#pragma once
// The language and unit system the screenshot programs and the sample
// printouts take their pictures in, chosen by the environment:
//   VUMO_LANGUAGE  en, fr, de, it, pt, es or the settings' number 0..5 (default English)
//   VUMO_UNITS     metric or imperial, or the settings' number 0..1 (default metric)
// A value that names neither is refused with a message and the default kept.
// A program that takes a picture in a language of its own (a Spanish page
// beside the English one) keeps doing so.

#include <QString>
#include <cstdint>

namespace pictureSettings {
int16_t language();
int16_t units();
// As the settings store keeps them.
inline QString languageValue() { return QString::number(language()); }
inline QString unitsValue() { return QString::number(units()); }
}  // namespace pictureSettings
