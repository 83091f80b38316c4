// The built-in layouts as built screens show and use them, and the layout
// reader's refusal of anything it cannot read, with its line and reason.

#include "TestSupport.h"

#include "base/Exceptions.h"
#include "screens/ContentTables.h"
#include "screens/Unit1.h"
#include "screens/Unit2.h"
#include "screens/Unit3.h"
#include "screens/Unit4.h"
#include "ui/FlashControlData.h"
#include "base/Layout.h"

#include <QFontMetrics>

#include <QtEndian>
#include <utility>

namespace {

// The screen as it is drawn.
QImage Shot(TForm& form)
{
    form.Show();
    if (!QTest::qWaitForWindowExposed(&form))
        qWarning("the screen was not shown");
    return form.Surface()->grab().toImage();
}

// How many pixels of `area` are drawn in `colour`.
int PixelsIn(const QImage& shot, const QRect& area, QColor colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += shot.pixelColor(x, y) == colour;
    return n;
}

// A box's rectangle within its border.
QRect Inside(const TControl* box) { return box->BoundsRect().adjusted(4, 4, -4, -4); }

// The windowed controls the Tab key visits, from the first, through the window.
QList<QWidget*> TabCycle(TForm& form, int presses)
{
    form.Show();
    if (!QTest::qWaitForWindowActive(&form))
        qWarning("the screen did not become active");
    QList<QWidget*> visited{QApplication::focusWidget()};
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    return visited;
}

// Hot spots (images showing the hand): those that play a clip, and those that do nothing.
std::pair<int, int> HotSpots(TForm& form)
{
    int playing = 0, inert = 0;
    for (const auto& c : form.Components())
        if (auto* image = qobject_cast<TImage*>(c.get()); image && image->Cursor() == TCursor::crHandPoint)
            (image->OnClick ? playing : inert) += 1;
    return {playing, inert};
}

void ClickThroughWindow(TForm& form, TControl* control)
{
    const QPoint at = form.Surface()->mapTo(&form, control->BoundsRect().center());
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, at);
}

const QColor kFuchsia(255, 0, 255);
const QColor kBlue(0, 0, 255);

}  // namespace

class TReaderForm : public TForm {
    Q_OBJECT
public:
    TReaderForm() { FIELD(Image1); }
    TImage* Image1 = nullptr;
public slots:
    void Image1Click(TObject*) {}
};

class LayoutsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void homeScreen();
    void wordStudyScreen();
    void textReadingScreen();
    void gamesScreen();
    void readerRefuses_data();
    void readerRefuses();
};

// The screens as built from their layouts, checked by what they show and
// do, not by the numbers they were typed from.
void LayoutsTest::initTestCase() { CreateScreens(*Application); }

void LayoutsTest::homeScreen()
{
    const QImage shot = Shot(*Form1);
    // The start picture from Image1's corner, the screen's colour below its
    // 600 rows; the heading in blue, as wide as its caption.
    const QRect picture = Form1->Image1->BoundsRect();
    QVERIFY(shot.pixelColor(picture.topLeft() + QPoint(20, 20)) != Colors::BtnFace());
    QCOMPARE(shot.pixelColor(picture.left() + 20, picture.top() + 600 + 5), Colors::BtnFace());
    QVERIFY(PixelsIn(shot, Form1->Label1->BoundsRect(), kBlue) > 30);
    QCOMPARE(Form1->Label1->Width(),
             QFontMetrics(Form1->Label1->EffectiveFont().ToQFont()).horizontalAdvance(Form1->Label1->Caption()));
    // Four buttons with fuchsia captions, visited by Tab in their order.
    TBitBtn* const buttons[] = {Form1->BitBtn1, Form1->BitBtn2, Form1->BitBtn3, Form1->BitBtn4};
    for (TBitBtn* b : buttons)
        QVERIFY2(PixelsIn(shot, b->BoundsRect(), kFuchsia) > 30, qPrintable(b->Caption()));
    QCOMPARE(TabCycle(*Form1, 4), (QList<QWidget*>{buttons[0]->Widget(), buttons[1]->Widget(), buttons[2]->Widget(),
                                                   buttons[3]->Widget(), buttons[0]->Widget()}));
    // The first three open the activity screens.
    TForm* const opened[] = {Form2, Form3, Form4};
    for (int i = 0; i < 3; ++i) {
        ClickThroughWindow(*Form1, buttons[i]);
        QTRY_VERIFY(opened[i]->isVisible());
        opened[i]->hide();
    }
    QVERIFY(!Form1->windowIcon().isNull());
}

void LayoutsTest::wordStudyScreen()
{
    const QImage shot = Shot(*Form2);
    QVERIFY(shot.pixelColor(Form2->Image1->BoundsRect().topLeft() + QPoint(20, 20)) != Colors::BtnFace());
    QCOMPARE(Form2->Image1->BoundsRect(), kPageArea);  // as the content tables and page templates take it
    QVERIFY(PixelsIn(shot, Form2->BitBtn1->BoundsRect(), kFuchsia) > 30);
    // The selector: its prompt, ten units and an empty entry, blue text.
    QVERIFY(PixelsIn(shot, Form2->ComboBox1->BoundsRect(), kBlue) > 30);
    QCOMPARE(Form2->ComboBox1->ItemIndex(), -1);
    QCOMPARE(Form2->ComboBox1->Items().size(), 11);
    QVERIFY(Form2->ComboBox1->Items().last().isEmpty());
    // The instructions, drawn inside the border, can be edited.
    QVERIFY(PixelsIn(shot, Inside(Form2->Memo1), Colors::WindowText()) > 30);
    QVERIFY(!Form2->Memo1->ReadOnly());
    QVERIFY(Form2->Memo1->Lines().size() > 1);
    // Eight hot spots play clips; the other four show the hand and do nothing.
    QCOMPARE(HotSpots(*Form2), std::make_pair(8, 4));
    QVERIFY(!Form2->MediaPlayer1->Widget()->isVisible());
    QCOMPARE(TabCycle(*Form2, 3), (QList<QWidget*>{Form2->BitBtn1->Widget(), Form2->ComboBox1->Combo(),
                                                   Form2->Memo1->Editor(), Form2->BitBtn1->Widget()}));
    ClickThroughWindow(*Form2, Form2->BitBtn1);  // 返回
    QTRY_VERIFY(!Form2->isVisible());
}

void LayoutsTest::textReadingScreen()
{
    const QImage shot = Shot(*Form3);
    // The cover picture fills Image1 to its bottom edge (it is taller).
    const QRect picture = Form3->Image1->BoundsRect();
    QCOMPARE(picture, kPageArea);
    QVERIFY(shot.pixelColor(picture.left() + 20, picture.bottom() - 2) != Colors::BtnFace());
    QVERIFY(PixelsIn(shot, Form3->ComboBox1->BoundsRect(), kBlue) > 30);  // the prompt
    QVERIFY(PixelsIn(shot, Inside(Form3->Memo1), Colors::WindowText()) > 30);
    QCOMPARE(Form3->ComboBox1->Items().size(), 38);
    QVERIFY(Form3->Memo1->ReadOnly());
    QCOMPARE(HotSpots(*Form3), std::make_pair(2, 1));
    QCOMPARE(TabCycle(*Form3, 3), (QList<QWidget*>{Form3->BitBtn1->Widget(), Form3->ComboBox1->Combo(),
                                                   Form3->Memo1->Editor(), Form3->BitBtn1->Widget()}));
    ClickThroughWindow(*Form3, Form3->BitBtn1);
    QTRY_VERIFY(!Form3->isVisible());
}

void LayoutsTest::gamesScreen()
{
    // Six game buttons in a column and the prompt above them; only "游戏一"
    // and "返回" act. The game area's stored state carries its size.
    TBitBtn* const buttons[] = {Form4->BitBtn1, Form4->BitBtn2, Form4->BitBtn3,
                                Form4->BitBtn4, Form4->BitBtn5, Form4->BitBtn6};
    for (int i = 1; i < 6; ++i)
        QVERIFY(buttons[i]->Top() > buttons[i - 1]->Top());
    QVERIFY(Form4->Label2->Top() < Form4->BitBtn1->Top());
    for (TBitBtn* b : buttons)
        QCOMPARE(bool(b->OnClick), b == Form4->BitBtn1 || b == Form4->BitBtn6);
    const auto settings = ParseControlData(Form4->ShockwaveFlash1->ControlData());
    QVERIFY(settings.valid);
    QCOMPARE(settings.scale, QStringLiteral("showAll"));
    const QByteArray data = Form4->ShockwaveFlash1->ControlData();
    const QSize area = Form4->ShockwaveFlash1->BoundsRect().size();
    // The extent in hundredths of a millimetre at 96 pixels per inch.
    QCOMPARE(qFromLittleEndian<quint32>(data.constData() + 8), quint32(qRound(area.width() * 2540.0 / 96)));
    QCOMPARE(qFromLittleEndian<quint32>(data.constData() + 12), quint32(qRound(area.height() * 2540.0 / 96)));
}

void LayoutsTest::readerRefuses_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("layout");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");
    const QByteArray head = "object ReaderForm: TReaderForm\n";
    const QByteArray image = "  object Image1: TImage\n  end\n";
    QTest::newRow("empty") << QByteArray() << 1 << "'object' expected";
    QTest::newRow("no end") << head + image << 4 << "'end' expected";
    QTest::newRow("text after end") << head + image + "end\nend\n" << 5 << "text after the end of the layout";
    QTest::newRow("unknown kind") << head + image + "  object X1: TGauge\n  end\nend\n" << 4 << "class TGauge not found";
    QTest::newRow("unknown setting") << head + "  object Image1: TImage\n    Colour = clRed\n  end\nend\n" << 3
                                     << "Image1.Colour: Property Colour does not exist";
    QTest::newRow("wrong value kind") << head + "  object Image1: TImage\n    Left = 'ten'\n  end\nend\n" << 3
                                      << "Image1.Left: number expected";
    QTest::newRow("unknown handler") << head + "  object Image1: TImage\n    OnClick = Nowhere\n  end\nend\n" << 3
                                     << "Image1.OnClick: Method Nowhere not found";
    QTest::newRow("unknown font colour") << head + "  Font.Color = clPlaid\n" + image + "end\n" << 2
                                         << "ReaderForm.Font.Color: Invalid property value clPlaid";
    QTest::newRow("nested components") << head + "  object Image1: TImage\n    object Image2: TImage\n    end\n  end\nend\n"
                                       << 3 << "a component cannot contain another";
    QTest::newRow("duplicate name") << head + image + image + "end\n" << 4 << "a component named Image1 already exists";
    QTest::newRow("field of another kind") << head + "  object Image1: TLabel\n  end\nend\n" << 2
                                           << "field Image1 is not of kind TLabel";
    QTest::newRow("missing field") << head + "end\n" << 1 << "component Image1 of TReaderForm not found";
    QTest::newRow("number too big") << head + "  object Image1: TImage\n    Left = 99999999999\n  end\nend\n" << 3
                                    << "number out of range";
    QTest::newRow("bad hex") << head + "  Left = {0G}\n" + image + "end\n" << 2 << "hex digit expected";
    QTest::newRow("unterminated text") << head + "  Caption = 'open\n" + image + "end\n" << 2 << "unterminated text";
    QTest::newRow("not UTF-8") << head + "  Caption = '\xff\xfe'\n" + image + "end\n" << 2 << "text is not valid UTF-8";
    QTest::newRow("missing resource") << head + "  object Image1: TImage\n    Picture.Data = TJPEGImage @none.jpg\n  end\nend\n"
                                      << 3 << "built-in file 'none.jpg' not found";
    QTest::newRow("resource folder") << head + "  object Image1: TImage\n    Picture.Data = TJPEGImage @.\n  end\nend\n"
                                     << 3 << "built-in file '.' not found";
    QTest::newRow("unknown graphic") << head + "  object Image1: TImage\n    Picture.Data = TGIFImage @home.jpg\n  end\nend\n"
                                     << 3 << "Image1.Picture.Data: Class TGIFImage not found";
    QTest::newRow("class of another screen") << QByteArray("object Form1: TForm1\nend\n") << 1
                                             << "layout of TForm1 found for TReaderForm";
    // clang-format on
}

// A refused layout names the line it comes from and the reason.
void LayoutsTest::readerRefuses()
{
    QFETCH(QByteArray, layout);
    QFETCH(int, line);
    QFETCH(QString, reason);
    TReaderForm form;
    try {
        form.ReadLayout(ParseLayout(layout, &LoadBuiltinResource));
        QFAIL("read a broken layout");
    } catch (const EReadError& e) {
        QCOMPARE(e.Message(), QStringLiteral("Error reading layout, line %1: %2").arg(line).arg(reason));
    }
}

LEARN3A_TEST_MAIN(LayoutsTest)
#include "test_layouts.moc"
