#pragma once
// The pages of the screens' content tables as the demo pack draws them and
// the page templates show them: each picture's file name, the demo
// picture's size, its heading, its hot spots in click order, and the layout
// of the screen that shows it (in screens/).

#include "screens/ContentTables.h"

#include <QSize>
#include <QString>
#include <iterator>
#include <vector>

struct Page {
    const char* file;
    QSize size;
    QString heading;
    std::vector<HotSpotContent> spots;
    const char* layout;
};

// The pages of the screens' content tables.
inline std::vector<Page> Pages()
{
    std::vector<Page> pages;
    pages.push_back({WordStudyContent::kPage,
                     kWordPageSize,
                     QStringLiteral("Unit 1  Words"),
                     {std::begin(WordStudyContent::kHotSpots), std::end(WordStudyContent::kHotSpots)},
                     "Unit2.layout"});
    int n = 0;
    for (const auto& row : TextReadingContent::kRows)
        pages.push_back({row.page,
                         kTextPageSize,
                         QStringLiteral("Unit 1  Hello!  (%1)").arg(++n),
                         {std::begin(row.hotSpots), std::end(row.hotSpots)},
                         "Unit3.layout"});
    return pages;
}
