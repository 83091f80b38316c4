/*
 * The word study screen shows the first unit's word page and eight clickable word spots, taking
 * both from WordStudyContent. LayoutRead must run first: ComboBox1Change and PlayHotSpot use
 * practice_ without a check. Picking entry 0 loads the page, sets pageShown_ and moves Image2 to
 * Image9 onto their rectangles. A click on a spot passes its index to PlayHotSpot, which reports
 * the spot to practice_ and plays its clip. PracticeTools gets the current spots through
 * SpotsOfPage.
 */
#include "screens/Unit2.h"

#include "media/PictureFile.h"
#include "screens/ContentTables.h"
#include "screens/Unit1.h"

#include <QRect>
#include <QString>

TForm2* Form2 = nullptr;

TForm2::TForm2()
{
    FIELD(BitBtn1);
    FIELD(Image1);
    FIELD(ComboBox1);
    FIELD(Memo1);
    FIELD(Image2);
    FIELD(Image3);
    FIELD(Image4);
    FIELD(Image5);
    FIELD(Image6);
    FIELD(Image7);
    FIELD(Image8);
    FIELD(Image9);
    FIELD(Image10);
    FIELD(MediaPlayer1);
    FIELD(Image11);
    FIELD(Image12);
    FIELD(Image13);
}

void TForm2::BitBtn1Click(TObject*)
{
    Close();
    Form1->Show();
}

void TForm2::LayoutRead()
{
    // The lambda lets PracticeTools ask SpotsOfPage for the spots, which then depend on the entry
    // and page at the time of the call.
    practice_ = std::make_unique<PracticeTools>(*this, *Image1, *MediaPlayer1, [this] { return SpotsOfPage(); });
    Memo1->Widget()->setToolTip(PracticeTools::KeysHelp());
    Memo1->Widget()->setAccessibleName(PracticeTools::tr("Instructions"));
}

std::vector<PracticeTools::Spot> TForm2::SpotsOfPage() const
{
    using namespace WordStudyContent;
    std::vector<PracticeTools::Spot> spots;
    // pageShown_ stays true after switching to another entry, so the entry check is what empties
    // the list there.
    if (ComboBox1->ItemIndex() != kEntry || !pageShown_)
        return spots;
    TImage* const images[8] = {Image2, Image3, Image4, Image5, Image6, Image7, Image8, Image9};
    for (int i = 0; i < 8; ++i) {
        const QString clip = QString::fromLatin1(kHotSpots[i].clip);
        // "word-1-6.mp3" is the page's sixth word.
        const QString number = clip.section(QLatin1Char('-'), -1).section(QLatin1Char('.'), 0, 0);
        // Image6 plays word-1-6 and Image7 plays word-1-5, so a spot's name comes from its clip's
        // number, not from the image order.
        spots.push_back({images[i], clip, tr("Word %1").arg(number)});
    }
    PracticeTools::SortByRecording(spots);
    return spots;
}

void TForm2::ComboBox1Change(TObject*)
{
    using namespace WordStudyContent;
    // The practice tools hear of every selection, entries without content included, before the
    // content check.
    practice_->PageChanged(ComboBox1->Text());
    if (ComboBox1->ItemIndex() != kEntry)
        return;
    // If loading throws, pageShown_ and the spot bounds keep their earlier state.
    LoadPictureFile(Image1->Picture(), QString::fromLatin1(kPage));  // the hot spots move only after it loaded
    pageShown_ = true;
    TImage* const spots[8] = {Image2, Image3, Image4, Image5, Image6, Image7, Image8, Image9};
    for (int i = 0; i < 8; ++i) {
        const QRect& r = kHotSpots[i].rect;
        spots[i]->SetBounds(r.x(), r.y(), r.width(), r.height());
    }
}

void TForm2::PlayHotSpot(int spot)
{
    using namespace WordStudyContent;
    // spot is 0 to 7, given by the Image2Click to Image9Click handlers. It indexes both the image
    // array and kHotSpots, whose rows line up one to one.
    if (ComboBox1->ItemIndex() != kEntry)
        return;
    TImage* const images[8] = {Image2, Image3, Image4, Image5, Image6, Image7, Image8, Image9};
    // The practice tools are told of the spot before its clip opens.
    practice_->Played(images[spot]);
    MediaPlayer1->FileName = QString::fromLatin1(kHotSpots[spot].clip);
    // Open takes up the FileName just set, so it must come before Play.
    MediaPlayer1->Open();
    MediaPlayer1->Play();
}

void TForm2::Image2Click(TObject*) { PlayHotSpot(0); }
void TForm2::Image3Click(TObject*) { PlayHotSpot(1); }
void TForm2::Image4Click(TObject*) { PlayHotSpot(2); }
void TForm2::Image5Click(TObject*) { PlayHotSpot(3); }
void TForm2::Image6Click(TObject*) { PlayHotSpot(4); }
void TForm2::Image7Click(TObject*) { PlayHotSpot(5); }
void TForm2::Image8Click(TObject*) { PlayHotSpot(6); }
void TForm2::Image9Click(TObject*) { PlayHotSpot(7); }
