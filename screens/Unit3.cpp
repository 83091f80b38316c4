/*
 * The text reading screen shows one of four pages with two passage spots, Image2 and Image3, taken
 * from TextReadingContent rows. LayoutRead must come before ComboBox1Change and PlayHotSpot, which
 * use practice_ unchecked. A change of selection loads the row's page, records it in shownRow_ and
 * moves both spots. SpotsOfPage reports spots only for a selected entry that has a row, and names
 * them from shownRow_.
 */
#include "screens/Unit3.h"

#include "media/PictureFile.h"
#include "screens/ContentTables.h"
#include "screens/Unit1.h"

#include <QString>
#include <utility>

TForm3* Form3 = nullptr;

namespace {
void Move(TImage* spot, const QRect& r) { spot->SetBounds(r.x(), r.y(), r.width(), r.height()); }
}  // namespace

TForm3::TForm3()
{
    FIELD(Image1);
    FIELD(BitBtn1);
    FIELD(ComboBox1);
    FIELD(Memo1);
    FIELD(Image2);
    FIELD(Image3);
    FIELD(MediaPlayer1);
    FIELD(Image4);
}

void TForm3::BitBtn1Click(TObject*)
{
    Close();
    Form1->Show();
}

void TForm3::LayoutRead()
{
    practice_ = std::make_unique<PracticeTools>(*this, *Image1, *MediaPlayer1, [this] { return SpotsOfPage(); });
    Memo1->Widget()->setToolTip(PracticeTools::KeysHelp());
    Memo1->Widget()->setAccessibleName(PracticeTools::tr("Instructions"));
}

std::vector<PracticeTools::Spot> TForm3::SpotsOfPage() const
{
    std::vector<PracticeTools::Spot> spots;
    // What is shown: after a page that failed to load, the page before.
    const auto* row = TextReadingContent::RowOf(ComboBox1->ItemIndex()) ? shownRow_ : nullptr;
    if (!row)
        return spots;
    // "1-2-1.mp3" is page 1-2's first passage.
    for (const auto& [image, content] : {std::pair{Image2, row->hotSpots[0]}, std::pair{Image3, row->hotSpots[1]}}) {
        const QString clip = QString::fromLatin1(content.clip);
        // "1-2-1.mp3" is cut before its first '.', giving "Passage 1-2-1".
        spots.push_back({image, clip, tr("Passage %1").arg(clip.section(QLatin1Char('.'), 0, 0))});
    }
    PracticeTools::SortByRecording(spots);
    return spots;
}

void TForm3::ComboBox1Change(TObject*)
{
    // This runs for every selection, before the check for a row.
    practice_->PageChanged(ComboBox1->Text());
    const auto* row = TextReadingContent::RowOf(ComboBox1->ItemIndex());
    if (!row)
        return;
    LoadPictureFile(Image1->Picture(), QString::fromLatin1(row->page));  // the hot spots move only after it loaded
    // shownRow_ changes only once the page has loaded.
    shownRow_ = row;
    Move(Image2, row->hotSpots[0].rect);
    Move(Image3, row->hotSpots[1].rect);
}

// The argument is the image number, 2 or 3, not a spot index.
void TForm3::Image2Click(TObject*) { PlayHotSpot(2); }

void TForm3::Image3Click(TObject*) { PlayHotSpot(3); }

void TForm3::PlayHotSpot(int image)
{
    // The clip comes from the current entry's row, looked up again on each click.
    const auto* row = TextReadingContent::RowOf(ComboBox1->ItemIndex());
    if (!row)
        return;
    practice_->Played(image == 2 ? Image2 : Image3);
    // Any image other than 2 takes the row's second hot spot.
    MediaPlayer1->FileName = QString::fromLatin1(row->hotSpots[image == 2 ? 0 : 1].clip);
    MediaPlayer1->Open();
    MediaPlayer1->Play();
}
