#pragma once

// Metrics of the four Helvetica-compatible faces, in 1/1000 of the font size, by WinAnsi code.
namespace report::FontMetrics {

struct FaceMetrics {
    short widths[256];  // 0 for codes without a character
    short ascent;
    short descent;  // negative
    short capHeight;
    short italicAngle;
    short stemV;
    short underlinePosition;  // centre of the underline, negative: below the baseline
    short underlineThickness;
    short bbox[4];
};

// Regular, italic, bold, bold italic: index bold * 2 + italic.
extern const FaceMetrics kFaces[4];

}  // namespace report::FontMetrics
