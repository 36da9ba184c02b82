// The PC keyboard's codes by key name: the characters of control keys, and the scan codes
// that an extended key press reports after its NUL.
#pragma once

namespace quillow::keys {

// Characters of keys and combinations that type a control character.
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kCtrlEnter = 10;  // line feed
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;  // also Ctrl+[
inline constexpr int kCtrlBackslash = 28;
inline constexpr int kCtrlRightBracket = 29;
inline constexpr int kCtrl6 = 30;
inline constexpr int kCtrlMinus = 31;
inline constexpr int kCtrlBackspace = 127;

// Scan codes of extended keys, in the PC's order.
inline constexpr int kAltEsc = 1;
inline constexpr int kCtrl2 = 3;  // Ctrl+@, the NUL character
inline constexpr int kAltBackspace = 14;
inline constexpr int kShiftTab = 15;
// Alt with the letter rows: Q-P, A-L and Z-M each in a run, as the keys stand.
inline constexpr int kAltQ = 16;
inline constexpr int kAltW = 17;
inline constexpr int kAltE = 18;
inline constexpr int kAltR = 19;
inline constexpr int kAltT = 20;
inline constexpr int kAltY = 21;
inline constexpr int kAltU = 22;
inline constexpr int kAltI = 23;
inline constexpr int kAltO = 24;
inline constexpr int kAltP = 25;
inline constexpr int kAltLeftBracket = 26;
inline constexpr int kAltRightBracket = 27;
inline constexpr int kAltEnter = 28;
inline constexpr int kAltA = 30;
inline constexpr int kAltS = 31;
inline constexpr int kAltD = 32;
inline constexpr int kAltF = 33;
inline constexpr int kAltG = 34;
inline constexpr int kAltH = 35;
inline constexpr int kAltJ = 36;
inline constexpr int kAltK = 37;
inline constexpr int kAltL = 38;
inline constexpr int kAltSemicolon = 39;
inline constexpr int kAltApostrophe = 40;
inline constexpr int kAltGrave = 41;
inline constexpr int kAltBackslash = 43;
inline constexpr int kAltZ = 44;
inline constexpr int kAltX = 45;
inline constexpr int kAltC = 46;
inline constexpr int kAltV = 47;
inline constexpr int kAltB = 48;
inline constexpr int kAltN = 49;
inline constexpr int kAltM = 50;
inline constexpr int kAltComma = 51;
inline constexpr int kAltPeriod = 52;
inline constexpr int kAltSlash = 53;
inline constexpr int kAltKeypadMultiply = 55;
// The function keys alone.
inline constexpr int kF1 = 59;
inline constexpr int kF2 = 60;
inline constexpr int kF3 = 61;
inline constexpr int kF4 = 62;
inline constexpr int kF5 = 63;
inline constexpr int kF6 = 64;
inline constexpr int kF7 = 65;
inline constexpr int kF8 = 66;
inline constexpr int kF9 = 67;
inline constexpr int kF10 = 68;
// The cursor block (and the keypad without NumLock).
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPageUp = 73;
inline constexpr int kAltKeypadMinus = 74;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kAltKeypadPlus = 78;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPageDown = 81;
inline constexpr int kInsert = 82;
inline constexpr int kDelete = 83;
// The function keys with Shift, Ctrl and Alt: each a run of ten from F1.
inline constexpr int kShiftF1 = 84;
inline constexpr int kShiftF2 = 85;
inline constexpr int kShiftF3 = 86;
inline constexpr int kShiftF4 = 87;
inline constexpr int kShiftF5 = 88;
inline constexpr int kShiftF6 = 89;
inline constexpr int kShiftF7 = 90;
inline constexpr int kShiftF8 = 91;
inline constexpr int kShiftF9 = 92;
inline constexpr int kShiftF10 = 93;
inline constexpr int kCtrlF1 = 94;
inline constexpr int kCtrlF2 = 95;
inline constexpr int kCtrlF3 = 96;
inline constexpr int kCtrlF4 = 97;
inline constexpr int kCtrlF5 = 98;
inline constexpr int kCtrlF6 = 99;
inline constexpr int kCtrlF7 = 100;
inline constexpr int kCtrlF8 = 101;
inline constexpr int kCtrlF9 = 102;
inline constexpr int kCtrlF10 = 103;
inline constexpr int kAltF1 = 104;
inline constexpr int kAltF2 = 105;
inline constexpr int kAltF3 = 106;
inline constexpr int kAltF4 = 107;
inline constexpr int kAltF5 = 108;
inline constexpr int kAltF6 = 109;
inline constexpr int kAltF7 = 110;
inline constexpr int kAltF8 = 111;
inline constexpr int kAltF9 = 112;
inline constexpr int kAltF10 = 113;
// Ctrl with the cursor block.
inline constexpr int kCtrlLeft = 115;
inline constexpr int kCtrlRight = 116;
inline constexpr int kCtrlEnd = 117;
inline constexpr int kCtrlPageDown = 118;
inline constexpr int kCtrlHome = 119;
// Alt with the number row: 1-0, then - and =.
inline constexpr int kAlt1 = 120;
inline constexpr int kAlt2 = 121;
inline constexpr int kAlt3 = 122;
inline constexpr int kAlt4 = 123;
inline constexpr int kAlt5 = 124;
inline constexpr int kAlt6 = 125;
inline constexpr int kAlt7 = 126;
inline constexpr int kAlt8 = 127;
inline constexpr int kAlt9 = 128;
inline constexpr int kAlt0 = 129;
inline constexpr int kAltMinus = 130;
inline constexpr int kAltEquals = 131;
inline constexpr int kCtrlPageUp = 132;
// The enhanced keyboard's F11 and F12, alone and with Shift, Ctrl and Alt.
inline constexpr int kF11 = 133;
inline constexpr int kF12 = 134;
inline constexpr int kShiftF11 = 135;
inline constexpr int kShiftF12 = 136;
inline constexpr int kCtrlF11 = 137;
inline constexpr int kCtrlF12 = 138;
inline constexpr int kAltF11 = 139;
inline constexpr int kAltF12 = 140;
// Ctrl with the rest of the cursor block and the keypad; Alt with the cursor block.
inline constexpr int kCtrlUp = 141;
inline constexpr int kCtrlKeypadMinus = 142;
inline constexpr int kCtrlKeypad5 = 143;
inline constexpr int kCtrlKeypadPlus = 144;
inline constexpr int kCtrlDown = 145;
inline constexpr int kCtrlInsert = 146;
inline constexpr int kCtrlDelete = 147;
inline constexpr int kCtrlTab = 148;
inline constexpr int kCtrlKeypadDivide = 149;
inline constexpr int kCtrlKeypadMultiply = 150;
inline constexpr int kAltHome = 151;
inline constexpr int kAltUp = 152;
inline constexpr int kAltPageUp = 153;
inline constexpr int kAltLeft = 155;
inline constexpr int kAltRight = 157;
inline constexpr int kAltEnd = 159;
inline constexpr int kAltDown = 160;
inline constexpr int kAltPageDown = 161;
inline constexpr int kAltInsert = 162;
inline constexpr int kAltDelete = 163;
inline constexpr int kAltKeypadDivide = 164;
inline constexpr int kAltTab = 165;
inline constexpr int kAltKeypadEnter = 166;

}  // namespace quillow::keys
