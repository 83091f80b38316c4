// The word study and text reading screens driven as a user would: picks in
// the selector (by the list and by typing), clicks on the hot spots, and the
// failures of missing pages and clips, and a picture that fails as the home
// screen first paints it.

#include "TestJpegs.h"
#include "TestSupport.h"

#include "base/JPEG.h"
#include "screens/ContentTables.h"
#include "screens/Unit1.h"
#include "screens/Unit2.h"
#include "screens/Unit3.h"
#include "practice/VoiceComparison.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>
#include <utility>

namespace {

// A content folder made from the demo pack, as the current directory.
class ContentFolder {
public:
    ContentFolder()
    {
        old_ = QDir::currentPath();
        const QDir app(qEnvironmentVariable("LEARN3A_APP_DIR"));
        for (const QString& name : app.entryList({"*.JPG", "*.mp3"}, QDir::Files))
            QFile::copy(app.filePath(name), dir_.filePath(name));
        QDir::setCurrent(dir_.path());
    }
    ~ContentFolder() { QDir::setCurrent(old_); }
    int Files() const { return int(QDir(dir_.path()).entryList(QDir::Files).size()); }

private:
    QTemporaryDir dir_;
    QString old_;
};

void ClickAt(TForm& form, QPoint client)
{
    QTest::mouseClick(form.Surface(), Qt::LeftButton, {}, client);
    QTest::qWait(QApplication::doubleClickInterval() + 20);  // separate clicks, not a double click
}

QPoint Centre(TImage* image) { return image->BoundsRect().center(); }

}  // namespace

class ScreensTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Boxes().Take(); }
    void wordStudyUnitOne();
    void wordStudyOtherEntriesAndFailures();
    void textReadingPages();
    void typingCompletesAndBackspaceClears();
    void typingIntoTheOpenList();
    void contentNamesInAnotherCase();
    void hidingKeepsEverything();
    void brokenPictureOnScreenRaisesAtFirstPaintOnly();
    void followWindowBesideThePage_data();
    void followWindowBesideThePage();
};

void ScreensTest::wordStudyUnitOne()
{
    ContentFolder folder;
    QVERIFY(folder.Files() >= 9);
    auto f = BuildScreen<TForm2>();
    f->Show();
    // Before any pick the hot spots play nothing.
    ClickAt(*f, Centre(f->Image2));
    QVERIFY(f->MediaPlayer1->FileName.isEmpty());

    const QRect inert[] = {f->Image10->BoundsRect(), f->Image11->BoundsRect(), f->Image12->BoundsRect(),
                           f->Image13->BoundsRect()};
    f->ComboBox1->Pick(0);
    QCOMPARE(f->ComboBox1->Text(), QString::fromUtf8("第1单元"));
    QCOMPARE(f->Image1->Picture().Width(), 800);
    QCOMPARE(f->Image13->BoundsRect(), inert[3]);
    QCOMPARE(f->Image10->BoundsRect(), inert[0]);

    // Each hot spot of the content table where the table puts it, playing
    // its clip.
    TImage* const spots[8] = {f->Image2, f->Image3, f->Image4, f->Image5, f->Image6, f->Image7, f->Image8, f->Image9};
    for (int i = 0; i < 8; ++i) {
        const HotSpotContent& content = WordStudyContent::kHotSpots[i];
        QCOMPARE(spots[i]->BoundsRect(), content.rect);
        // Image9's middle lies under the inert Image13: click its free top left.
        ClickAt(*f, i == 7 ? content.rect.topLeft() + QPoint(8, 8) : content.rect.center());
        QCOMPARE(f->MediaPlayer1->FileName, QString::fromLatin1(content.clip));
        QVERIFY(f->MediaPlayer1->IsOpen());
    }
    QVERIFY(Boxes().Take().empty());

    // Where Image9 and the inert Image13 overlap, Image13 lies above: nothing.
    f->MediaPlayer1->FileName.clear();
    ClickAt(*f, {600, 610});
    QVERIFY(f->MediaPlayer1->FileName.isEmpty());
    // The page outside every hot spot does nothing either.
    ClickAt(*f, {40, 60});
    QVERIFY(f->MediaPlayer1->FileName.isEmpty());
}

void ScreensTest::wordStudyOtherEntriesAndFailures()
{
    ContentFolder folder;
    auto f = BuildScreen<TForm2>();
    f->Show();
    TGraphic* start = f->Image1->Picture().Graphic();

    // An entry without content changes nothing, the empty entry included.
    f->ComboBox1->Pick(1);
    f->ComboBox1->Pick(10);
    QCOMPARE(f->ComboBox1->Text(), QString());
    QCOMPARE(f->Image1->Picture().Graphic(), start);
    ClickAt(*f, Centre(f->Image2));
    QVERIFY(f->MediaPlayer1->FileName.isEmpty());

    // A missing page: the error box, the old picture and rectangles stay, and
    // the hot spots still play the unit's clips where they lie.
    QFile::rename("word-1.JPG", "word-1.bak");
    const QRect stored = f->Image2->BoundsRect();
    f->ComboBox1->Pick(0);
    const QStringList boxes = Boxes().TakeTexts();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].startsWith("Cannot open file \"") && boxes[0].contains("word-1.JPG\". No such file"),
             qPrintable(boxes[0]));
    QCOMPARE(f->Image1->Picture().Graphic(), start);
    QCOMPARE(f->Image2->BoundsRect(), stored);
    ClickAt(*f, Centre(f->Image2));
    QCOMPARE(f->MediaPlayer1->FileName, QStringLiteral("word-1-1.mp3"));

    // A missing clip: the error box; once the file is back the next click plays.
    QFile::rename("word-1-2.mp3", "word-1-2.bak");
    ClickAt(*f, Centre(f->Image3));
    QCOMPARE(Boxes().TakeTexts(), QStringList{"The clip file word-1-2.mp3 cannot be found."});
    QVERIFY(!f->MediaPlayer1->IsOpen());
    QFile::rename("word-1-2.bak", "word-1-2.mp3");
    ClickAt(*f, Centre(f->Image3));
    QVERIFY(f->MediaPlayer1->IsOpen());
    QVERIFY(Boxes().Take().empty());

    // The page is read anew on every change: back now, it loads.
    QFile::rename("word-1.bak", "word-1.JPG");
    f->ComboBox1->Pick(0);
    QVERIFY(f->Image1->Picture().Graphic() != start);
    QCOMPARE(f->Image2->BoundsRect(), WordStudyContent::kHotSpots[0].rect);
}

void ScreensTest::textReadingPages()
{
    ContentFolder folder;
    auto f = BuildScreen<TForm3>();
    f->Show();
    ClickAt(*f, Centre(f->Image2));  // the large stored hot spot, before any pick
    QVERIFY(f->MediaPlayer1->FileName.isEmpty());
    const QRect image4 = f->Image4->BoundsRect();
    // Each page of the content table: its picture shown, its hot spots where
    // the table puts them, each playing its clip.
    int entry = 0;
    for (const auto& row : TextReadingContent::kRows) {
        f->ComboBox1->Pick(entry++);
        QVERIFY(f->Image1->Picture().Height() > 615);
        QCOMPARE(f->Image4->BoundsRect(), image4);
        TImage* const spots[2] = {f->Image2, f->Image3};
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(spots[i]->BoundsRect(), row.hotSpots[i].rect);
            ClickAt(*f, Centre(spots[i]));
            QCOMPARE(f->MediaPlayer1->FileName, QString::fromLatin1(row.hotSpots[i].clip));
        }
    }
    const QRect lastPage = TextReadingContent::kRows[3].hotSpots[0].rect;
    // The inert hot spot and a page without content do nothing.
    f->MediaPlayer1->FileName.clear();
    ClickAt(*f, Centre(f->Image4));
    QVERIFY(f->MediaPlayer1->FileName.isEmpty());
    f->ComboBox1->Pick(37);
    ClickAt(*f, Centre(f->Image2));
    QVERIFY(f->MediaPlayer1->FileName.isEmpty());
    QCOMPARE(f->Image2->BoundsRect(), lastPage);

    // A missing page leaves page 4 shown, yet the hot spot plays page 2's clip.
    QFile::remove("1-2.JPG");
    f->ComboBox1->Pick(1);
    QCOMPARE(Boxes().TakeTexts().size(), 1);
    QCOMPARE(f->Image2->BoundsRect(), lastPage);
    ClickAt(*f, Centre(f->Image2));
    QCOMPARE(f->MediaPlayer1->FileName, QStringLiteral("1-2-1.mp3"));
}

namespace {
// Keys as a user types them: into the top-level window, from where the
// platform delivers them to the focused control.
void Type(QWindow* window, Qt::Key key, const QString& text = QString())
{
    QTest::sendKeyEvent(QTest::Click, window, key, text, Qt::NoModifier);
}

void TypeCharacter(QWindow* window, QChar c)
{
    const bool plain = c.unicode() < 0x80 && c.isLetterOrNumber();
    Type(window, plain ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown, QString(c));
}

// One screen's selector typed into: a character completes to the first
// entry, Backspace deletes one character at a time and leaves no entry
// current (so the hot spots play nothing), and typing on completes again.
template <class Screen>
void TypeIntoSelector(const QString& firstEntry, const QRect& firstSpot)
{
    auto f = BuildScreen<Screen>();
    f->Show();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    QWindow* window = f->windowHandle();
    QLineEdit* edit = f->ComboBox1->Combo()->lineEdit();
    int changes = 0;
    const auto handler = f->ComboBox1->OnChange;
    f->ComboBox1->OnChange = [&](TObject* s) {
        ++changes;
        handler(s);
    };

    Type(window, Qt::Key_Tab);  // from the back button to the selector: its text selected
    QVERIFY(f->ComboBox1->Combo()->hasFocus());
    QCOMPARE(edit->selectedText(), edit->text());

    TypeCharacter(window, firstEntry.at(0));
    QCOMPARE(f->ComboBox1->ItemIndex(), 0);
    QCOMPARE(edit->text(), firstEntry);
    QCOMPARE(edit->selectedText(), firstEntry.mid(1));
    QCOMPARE(changes, 1);
    QCOMPARE(f->Image2->BoundsRect(), firstSpot);  // the page was shown

    // Letter case is ignored, and completing to the entry already current fires nothing.
    if (firstEntry.at(1).isLetter()) {
        TypeCharacter(window, firstEntry.at(1).toLower());
        QCOMPARE(f->ComboBox1->ItemIndex(), 0);
        QCOMPARE(edit->text(), firstEntry);
        QCOMPARE(changes, 1);
    }

    Type(window, Qt::Key_End);
    for (int deleted = 1; deleted <= 2; ++deleted) {
        Type(window, Qt::Key_Backspace);
        QCOMPARE(edit->text(), firstEntry.chopped(deleted));
        QCOMPARE(edit->selectedText(), QString());
        QCOMPARE(f->ComboBox1->ItemIndex(), -1);
        QCOMPARE(changes, 1 + deleted);
    }
    // No entry current: the hot spot plays nothing; the page stays.
    QTest::mouseClick(window, Qt::LeftButton, {}, f->Surface()->mapTo(f.get(), firstSpot.center()));
    QVERIFY(f->MediaPlayer1->FileName.isEmpty());
    QCOMPARE(f->Image2->BoundsRect(), firstSpot);

    // Typing the last character again completes to the entry once more.
    TypeCharacter(window, firstEntry.at(firstEntry.size() - 2));
    QCOMPARE(f->ComboBox1->ItemIndex(), 0);
    QCOMPARE(edit->text(), firstEntry);
    QCOMPARE(changes, 4);
}
}  // namespace

void ScreensTest::typingCompletesAndBackspaceClears()
{
    ContentFolder folder;
    TypeIntoSelector<TForm2>(QString::fromUtf8("第1单元"), WordStudyContent::kHotSpots[0].rect);
    if (QTest::currentTestFailed())
        return;
    TypeIntoSelector<TForm3>(QString::fromUtf8("3A第一单元第1页"), TextReadingContent::kRows[0].hotSpots[0].rect);
}

namespace {
// Typed while the selector's list is open: the keys go to the text part and
// complete as with the list closed (not the list's own search, which would
// pick a later entry); Enter closes the list on the completed entry, which
// has fired its change once. In a list opened with no entry current, Down
// goes to the first entry.
template <class Screen>
void TypeIntoOpenList(const QString& typed, const QRect& firstSpot)
{
    auto f = BuildScreen<Screen>();
    f->Show();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    QWindow* window = f->windowHandle();
    QComboBox* combo = f->ComboBox1->Combo();
    int changes = 0;
    const auto handler = f->ComboBox1->OnChange;
    f->ComboBox1->OnChange = [&](TObject* s) {
        ++changes;
        handler(s);
    };

    Type(window, Qt::Key_Tab);
    QVERIFY(combo->hasFocus());
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    for (const QChar c : typed)
        TypeCharacter(window, c);
    QCOMPARE(f->ComboBox1->ItemIndex(), 0);
    QCOMPARE(combo->view()->currentIndex().row(), 0);
    Type(window, Qt::Key_Return);
    QTRY_VERIFY(!combo->view()->isVisible());
    QCOMPARE(f->ComboBox1->ItemIndex(), 0);
    QCOMPARE(f->ComboBox1->Text(), combo->itemText(0));
    QCOMPARE(changes, 1);
    QCOMPARE(f->Image2->BoundsRect(), firstSpot);

    // A fresh list with no entry current: Down, Enter.
    f->ComboBox1->SetItemIndex(-1);
    changes = 0;
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    Type(window, Qt::Key_Down);
    QCOMPARE(combo->view()->currentIndex().row(), 0);
    Type(window, Qt::Key_Return);
    QTRY_VERIFY(!combo->view()->isVisible());
    QCOMPARE(f->ComboBox1->ItemIndex(), 0);
    QCOMPARE(changes, 1);
}
}  // namespace

void ScreensTest::typingIntoTheOpenList()
{
    ContentFolder folder;
    TypeIntoOpenList<TForm2>(QString::fromUtf8("第1"), WordStudyContent::kHotSpots[0].rect);
    if (QTest::currentTestFailed())
        return;
    TypeIntoOpenList<TForm3>(QStringLiteral("3"), TextReadingContent::kRows[0].hotSpots[0].rect);
}

// Content copied from a machine whose file names ignore letter case: pages
// and clips are found by their names in any case; the exact name wins, the
// first in byte order among several, and with none the message names the
// file as it was asked for.
void ScreensTest::contentNamesInAnotherCase()
{
    ContentFolder folder;
    QVERIFY(QFile::rename("word-1.JPG", "WORD-1.jpg"));  // the 800-wide page
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(Qt::red);
    QVERIFY(small.save("Word-1.jpg", "JPG"));  // after WORD-1.jpg in byte order
    QVERIFY(QFile::rename("word-1-1.mp3", "Word-1-1.MP3"));
    auto f = BuildScreen<TForm2>();
    f->Show();

    f->ComboBox1->Pick(0);
    QVERIFY(Boxes().Take().empty());
    QCOMPARE(f->Image1->Picture().Width(), 800);
    ClickAt(*f, Centre(f->Image2));
    QVERIFY(Boxes().Take().empty());
    QCOMPARE(f->MediaPlayer1->FileName, QStringLiteral("word-1-1.mp3"));
    QVERIFY(f->MediaPlayer1->IsOpen());

    QVERIFY(small.save("word-1.JPG", "JPG"));  // the exact name wins
    f->ComboBox1->Pick(0);
    QCOMPARE(f->Image1->Picture().Width(), 40);

    for (const char* name : {"word-1.JPG", "WORD-1.jpg", "Word-1.jpg", "Word-1-1.MP3"})
        QVERIFY(QFile::remove(name));
    f->ComboBox1->Pick(0);
    ClickAt(*f, Centre(f->Image2));
    const QStringList boxes = Boxes().TakeTexts();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0], QStringLiteral("Cannot open file \"%1\". No such file or directory.")
                           .arg(QDir::current().absoluteFilePath("word-1.JPG")));
    QCOMPARE(boxes[1], QStringLiteral("The clip file word-1-1.mp3 cannot be found."));
}

void ScreensTest::hidingKeepsEverything()
{
    ContentFolder folder;
    auto f = BuildScreen<TForm2>();
    f->Show();
    f->ComboBox1->Pick(0);
    ClickAt(*f, Centre(f->Image5));
    TGraphic* page = f->Image1->Picture().Graphic();
    f->hide();
    f->Show();
    QCOMPARE(f->ComboBox1->ItemIndex(), 0);
    QCOMPARE(f->Image1->Picture().Graphic(), page);
    QCOMPARE(f->Image5->BoundsRect(), WordStudyContent::kHotSpots[3].rect);
    QVERIFY(f->MediaPlayer1->IsOpen());
    QCOMPARE(f->MediaPlayer1->FileName, QStringLiteral("word-1-4.mp3"));
}

// A page whose image data cannot be decoded: one box, at the first paint,
// and the rest of the screen still painted.
void ScreensTest::brokenPictureOnScreenRaisesAtFirstPaintOnly()
{
    auto home = BuildScreen<TForm1>();
    auto broken = std::make_unique<TJPEGImage>();
    broken->LoadFromBytes(WithoutQuantTables(JpegOf(Filled(300, 200, Qt::green))));
    home->Image1->Picture().SetGraphic(std::move(broken));
    Boxes().Take();
    home->Show();
    QVERIFY(QTest::qWaitForWindowExposed(home.get()));
    home->Surface()->grab();
    QTest::qWait(30);
    home->Surface()->grab();
    QTest::qWait(30);
    const QStringList texts = Boxes().TakeTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY(QRegularExpression(QStringLiteral("^JPEG error #\\d+\\.$")).match(texts[0]).hasMatch());
    // The rest of the screen is still painted on later paints.
    const QImage shot = home->Surface()->grab().toImage();
    QCOMPARE(shot.pixelColor(20, 60), Colors::BtnFace());
}

// The word page as a 1006 x 715 screen at (8, 15) shows it, under a title
// bar, and the 跟读 window with its frame.
void ScreensTest::followWindowBesideThePage_data()
{
    QTest::addColumn<QRect>("page");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("expected");
    const QRect page(24, 63, 748, 615);
    // clang-format off
    QTest::newRow("1280x1024: right of the page") << page << QRect(0, 0, 1280, 1024) << QPoint(776, 63);
    QTest::newRow("1920x1080 with a panel: right") << page << QRect(0, 0, 1920, 1050) << QPoint(776, 63);
    QTest::newRow("second display on the right") << page.translated(1280, 0) << QRect(1280, 0, 1280, 1024) << QPoint(2056, 63);
    QTest::newRow("page on the right: left of it") << QRect(700, 40, 560, 600) << QRect(0, 0, 1280, 1024) << QPoint(196, 40);
    QTest::newRow("1024x768: below the visible page") << QRect(24, 40, 748, 380) << QRect(0, 0, 1024, 768) << QPoint(24, 424);
    QTest::newRow("1024x768 full page: over its lower right") << QRect(24, 63, 748, 615) << QRect(0, 0, 1024, 768) << QPoint(272, 348);
    QTest::newRow("1024x600: inside the display") << QRect(24, 63, 748, 537) << QRect(0, 0, 1024, 600) << QPoint(272, 270);
    QTest::newRow("1024x600 with a top panel") << QRect(24, 90, 748, 510) << QRect(0, 28, 1024, 572) << QPoint(272, 270);
    // clang-format on
}

void ScreensTest::followWindowBesideThePage()
{
    QFETCH(QRect, page);
    QFETCH(QRect, area);
    QFETCH(QPoint, expected);
    const QSize window(500, 330);
    const QPoint at = PlaceBeside(page, window, area);
    QCOMPARE(at, expected);
    QVERIFY(area.contains(QRect(at, window)));
}

LEARN3A_TEST_MAIN(ScreensTest)
#include "test_screens.moc"
