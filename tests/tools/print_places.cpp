// Writes, as shell assignments, where the end-to-end scripts click: a point
// of every control of the four screens (NAME_CONTROL="x y" in the screen's
// client coordinates, e.g. Form1_BitBtn1) and its rectangle
// (Form1_BitBtn1_rect="left top width height"), each screen's stored outer
// rectangle (Form1_bounds="left top width height"), the selectors' arrows and their
// list's first entries (Form2_ComboBox1_entry0 ...), and for each content
// row a point where each hot spot gets the click (word_spot1 .. word_spot8,
// page1_spot1 .. page4_spot2), its rectangle once the row is picked
// (word_spot8_rect) and the part of it a spot above covers, where a click
// goes to that one instead (word_spot8_covered="left top width height", or
// "" where nothing covers it). A hot spot's Form2_ImageN is where the layout
// stores it, before any pick moves it. Made by the build from the layouts
// and the content tables, so no script carries a coordinate of its own.
// Usage: print_places OUTPUT.sh

#include "app/Application.h"
#include "app/Platform.h"
#include "app/Startup.h"
#include "screens/ContentTables.h"
#include "screens/Unit1.h"
#include "screens/Unit2.h"
#include "screens/Unit3.h"
#include "screens/Unit4.h"

#include <QAbstractItemView>
#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace {

QString Point(QPoint p) { return QStringLiteral("\"%1 %2\"").arg(p.x()).arg(p.y()); }

// The point of `spot`'s rectangle nearest its middle where the screen gives
// the click to it, not to a control above it.
QPoint ClickPoint(TForm& form, TImage* spot, const QRect& rect)
{
    QPoint best = rect.center();
    int bestDistance = -1;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const int distance = (QPoint(x, y) - rect.center()).manhattanLength();
            if ((bestDistance < 0 || distance < bestDistance) && form.Surface()->GraphicControlAt({x, y}) == spot) {
                best = {x, y};
                bestDistance = distance;
            }
        }
    return best;
}

// The smallest rectangle holding every point of `rect` where another
// control is above `spot`.
QRect Covered(TForm& form, TImage* spot, const QRect& rect)
{
    QRect covered;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (form.Surface()->GraphicControlAt({x, y}) != spot)
                covered |= QRect(x, y, 1, 1);
    return covered;
}

QString Rect(const QRect& r)
{
    return r.isEmpty() ? QStringLiteral("\"\"")
                       : QStringLiteral("\"%1 %2 %3 %4\"").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A hot spot, as its row puts it: where a click reaches it, its rectangle
// and the part of it covered.
void Spot(QTextStream& out, const QString& name, TForm& form, TImage* spot, const QRect& rect)
{
    out << name << '=' << Point(ClickPoint(form, spot, rect)) << '\n';
    out << name << "_rect=" << Rect(rect) << '\n';
    out << name << "_covered=" << Rect(Covered(form, spot, rect)) << '\n';
}

void Controls(QTextStream& out, TForm& form)
{
    const QRect stored = form.StoredBounds();  // the outer rectangle, frame included
    out << form.objectName() << "_bounds=\"" << stored.x() << ' ' << stored.y() << ' ' << stored.width() << ' '
        << stored.height() << "\"\n";
    for (const auto& component : form.Components())
        if (auto* control = qobject_cast<TControl*>(component.get())) {
            const QRect r = control->BoundsRect();
            const QString name = form.objectName() + QLatin1Char('_') + control->Name();
            out << name << '=' << Point(r.center()) << '\n';
            out << name << "_rect=\"" << r.x() << ' ' << r.y() << ' ' << r.width() << ' ' << r.height() << "\"\n";
        }
}

// The selector's arrow, and its list's entries as the list shows them when
// it drops down (at most 8).
void Selector(QTextStream& out, TForm& form, TComboBox* selector)
{
    const QRect box = selector->BoundsRect();
    const QString name = form.objectName() + QLatin1Char('_') + selector->Name();
    out << name << "_arrow=" << Point({box.right() - 8, box.center().y()}) << '\n';
    form.show();
    selector->Combo()->showPopup();
    QAbstractItemView* list = selector->Combo()->view();
    for (int i = 0; i < qMin(8, selector->Combo()->count()); ++i) {
        // The list drops down from the selector's bottom edge.
        const QRect entry = list->visualRect(list->model()->index(i, 0));
        const QPoint inList = list->viewport()->mapTo(list->window(), entry.center());
        out << name << "_entry" << i << '=' << Point({box.center().x(), box.bottom() + 1 + inList.y()}) << '\n';
    }
    selector->Combo()->hidePopup();
    form.hide();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc != 2) {
        std::fprintf(stderr, "usage: print_places OUTPUT.sh\n");
        return 2;
    }
    ProgramPlatform platform(argv[0]);
    TApplication application(QStringLiteral("learn3a"));
    CreateScreens(application);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return 1;
    QTextStream out(&file);
    out << "# Made by the build (tests/tools/print_places.cpp): where the scripts click.\n";
    for (TForm* form : {static_cast<TForm*>(Form1), static_cast<TForm*>(Form2), static_cast<TForm*>(Form3),
                        static_cast<TForm*>(Form4)})
        Controls(out, *form);
    Selector(out, *Form2, Form2->ComboBox1);
    Selector(out, *Form3, Form3->ComboBox1);

    // The hot spots where each content row puts them, later ones above.
    TImage* const words[8] = {Form2->Image2, Form2->Image3, Form2->Image4, Form2->Image5,
                              Form2->Image6, Form2->Image7, Form2->Image8, Form2->Image9};
    for (int i = 0; i < 8; ++i) {
        const QRect& r = WordStudyContent::kHotSpots[i].rect;
        words[i]->SetBounds(r.x(), r.y(), r.width(), r.height());
    }
    for (int i = 0; i < 8; ++i)
        Spot(out, QStringLiteral("word_spot%1").arg(i + 1), *Form2, words[i], WordStudyContent::kHotSpots[i].rect);
    int page = 0;
    for (const auto& row : TextReadingContent::kRows) {
        ++page;
        TImage* const spots[2] = {Form3->Image2, Form3->Image3};
        for (int i = 0; i < 2; ++i)
            spots[i]->SetBounds(row.hotSpots[i].rect.x(), row.hotSpots[i].rect.y(), row.hotSpots[i].rect.width(),
                                row.hotSpots[i].rect.height());
        for (int i = 0; i < 2; ++i)
            Spot(out, QStringLiteral("page%1_spot%2").arg(page).arg(i + 1), *Form3, spots[i], row.hotSpots[i].rect);
    }
    return 0;
}
