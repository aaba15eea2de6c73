#pragma once
// How the open-world log lines print the values they carry: numbers in the
// runtime's default format for a single-precision value (the shortest text
// that reads back as the same float: 60 -> "60", 60.5 -> "60.5"; scientific
// from 1E+07 upward and below 1E-04, as "1E+07"), booleans as "True" and
// "False". One decimal ("{0:F1}") goes through engine::NumberFormat::fixed.

#include <string>

class LogValueText {
public:
    LogValueText() = delete;

    // Not-a-number reads "NaN", the infinities "∞" and "-∞", negative zero "-0".
    static std::string number(float value);
    static std::string boolean(bool value) { return value ? "True" : "False"; }
};
