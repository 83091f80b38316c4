#pragma once
// The content tables of the word study and text reading screens: for each
// selector entry with content, its page picture and, for each hot spot, the
// rectangle it takes on the screen (client coordinates) and the clip it
// plays. Written once: the handlers, the demo-content generator and the
// tests read them from here.

#include <QRect>
#include <QSize>
#include <cstddef>
#include <iterator>

// Where the word and text screens show a page picture (their Image1, as
// the layouts place it), in client coordinates: the picture's top-left
// corner at the area's, and only this much of it seen.
inline constexpr QRect kPageArea(16, 24, 748, 615);
// The size a page is made at, as the page templates and the demo pages
// have it: the hot spots lie on its words at this scale.
inline constexpr QSize kWordPageSize(800, 640);
inline constexpr QSize kTextPageSize(800, 1000);

struct HotSpotContent {
    QRect rect;
    const char* clip;
};

// Word study (TForm2): only the first unit, "第1单元", has content; its eight
// hot spots are Image2 to Image9, in that order.
namespace WordStudyContent {
inline constexpr int kEntry = 0;
inline constexpr const char* kPage = "word-1.JPG";
inline constexpr HotSpotContent kHotSpots[8] = {
    {{232, 120, 73, 33}, "word-1-1.mp3"},  {{584, 152, 57, 33}, "word-1-2.mp3"}, {{360, 168, 73, 33}, "word-1-3.mp3"},
    {{320, 224, 113, 33}, "word-1-4.mp3"}, {{296, 296, 97, 33}, "word-1-6.mp3"}, {{496, 392, 129, 25}, "word-1-5.mp3"},
    {{240, 520, 105, 25}, "word-1-7.mp3"}, {{552, 584, 89, 33}, "word-1-8.mp3"},
};
}  // namespace WordStudyContent

// Text reading (TForm3): the four pages of the first unit, entries 0 to 3;
// each page's two hot spots are Image2 and Image3.
namespace TextReadingContent {
struct Row {
    const char* page;
    HotSpotContent hotSpots[2];
};
inline constexpr Row kRows[] = {
    {"1-1.JPG", {{{360, 352, 177, 41}, "1-1-1.mp3"}, {{344, 568, 161, 33}, "1-1-2.mp3"}}},
    {"1-2.JPG", {{{288, 80, 225, 81}, "1-2-1.mp3"}, {{368, 384, 169, 41}, "1-2-2.mp3"}}},
    {"1-3.JPG", {{{384, 208, 225, 73}, "1-3-1.mp3"}, {{384, 488, 145, 33}, "1-3-2.mp3"}}},
    {"1-4.JPG", {{{304, 88, 137, 41}, "1-4-1.mp3"}, {{344, 400, 161, 41}, "1-4-2.mp3"}}},
};
// The row of a selector entry, or null for an entry without content.
inline constexpr const Row* RowOf(int entry)
{
    return entry >= 0 && entry < int(std::size(kRows)) ? &kRows[entry] : nullptr;
}
}  // namespace TextReadingContent
