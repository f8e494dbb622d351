#pragma once
// Numeric conversions with the contract the stored data and the drivers rely on:
// a conversion into a narrower integer rounds to the nearest whole number with
// halves to even, and a value that does not fit raises an overflow error (6).

#include <QString>
#include <cstdint>

namespace convert {

// Round to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);
// Round to `decimals` places with halves to even, in decimal terms (1.25 -> 1.2).
double roundHalfEven(double value, int decimals);

uint8_t toByte(double value);   // 0..255
int16_t toInt16(double value);  // -32768..32767
int32_t toInt32(double value);  // -2^31..2^31-1
float toSingle(double value);   // overflow when beyond the float range

// Parse a numeric text the way user-typed or stored values are read: blanks
// around it are ignored, a sign and a decimal point are allowed; anything else
// (including the empty text) is a type mismatch (13).
double parseNumber(const QString& text);
int16_t textToInt16(const QString& text);
int32_t textToInt32(const QString& text);

// Number to text as shown and stored: a non-negative number gets one leading blank.
QString numberText(int64_t value);
QString numberText(double value);

}  // namespace convert
