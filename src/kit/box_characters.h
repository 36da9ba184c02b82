// The code-page-437 box-drawing characters that the screens' frames and outlines are made of.
#pragma once

namespace quillow::box {

// The double-line frame of a framed box, with the divider of the title screen:
//
//   ╔═════╗   kDoubleTopLeft     kDoubleHorizontal   kDoubleTopRight
//   ║     ║   kDoubleVertical
//   ╠═════╣   kDoubleTeeRight                        kDoubleTeeLeft
//   ╚═════╝   kDoubleBottomLeft                      kDoubleBottomRight
inline constexpr int kDoubleTopLeft = 201;
inline constexpr int kDoubleTopRight = 187;
inline constexpr int kDoubleBottomLeft = 200;
inline constexpr int kDoubleBottomRight = 188;
inline constexpr int kDoubleHorizontal = 205;
inline constexpr int kDoubleVertical = 186;
inline constexpr int kDoubleTeeRight = 204;
inline constexpr int kDoubleTeeLeft = 185;

// The single-line outlines of the tag boxes, the answer line and the keyboard template, whose
// second row of keys sits under the first:
//
//        ┌────┬────┐        kSingleTopLeft  kSingleHorizontal  kSingleTeeDown  kSingleTopRight
//        │    │    │        kSingleVertical
//   ┌────┼────┼────┼────┐   kSingleCross
//   │    │    │    │    │
//   └────┴────┴────┴────┘   kSingleBottomLeft  kSingleTeeUp  kSingleBottomRight
inline constexpr int kSingleTopLeft = 218;
inline constexpr int kSingleTopRight = 191;
inline constexpr int kSingleBottomLeft = 192;
inline constexpr int kSingleBottomRight = 217;
inline constexpr int kSingleHorizontal = 196;
inline constexpr int kSingleVertical = 179;
inline constexpr int kSingleTeeDown = 194;
inline constexpr int kSingleTeeUp = 193;
inline constexpr int kSingleCross = 197;

}  // namespace quillow::box
