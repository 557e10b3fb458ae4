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

// Regular, italic, bold, bold italic, by FaceIndex.
extern const FaceMetrics kFaces[4];

// The index of a face among the four: in kFaces and among the PDF's fonts.
constexpr int FaceIndex(bool bold, bool italic) { return (bold ? 2 : 0) + (italic ? 1 : 0); }

}  // namespace report::FontMetrics
