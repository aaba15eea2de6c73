#pragma once
// The unit conversions the game and its layers share, fixed to these float
// values so that every caller (and every machine) turns the same input into
// the same result. The engine works in metres, seconds, radians per second
// and degrees for angles authored by hand; people read km/h and rpm.

namespace engine {

inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;
// km/h in one m/s.
inline constexpr float kKmhPerMetrePerSecond = 3.6f;
// Revolutions per minute in one radian per second: 60 / (2 pi).
inline constexpr float kRpmPerRadianPerSecond = 9.5492964f;

}  // namespace engine
