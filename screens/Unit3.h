#pragma once
// Text reading screen: pick a page, see it, click a passage to hear it read.

#include "screens/ContentTables.h"
#include "ui/MediaPlayer.h"
#include "practice/PracticeTools.h"
#include "ui/BitBtn.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Memo.h"

#include <memory>
#include <vector>

class TForm3 : public TForm {
    Q_OBJECT
public:
    TForm3();

    TImage* Image1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TMemo* Memo1 = nullptr;
    TImage* Image2 = nullptr;
    TImage* Image3 = nullptr;
    TMediaPlayer* MediaPlayer1 = nullptr;
    TImage* Image4 = nullptr;

public slots:
    void BitBtn1Click(TObject* Sender);
    void ComboBox1Change(TObject* Sender);
    void Image2Click(TObject* Sender);
    void Image3Click(TObject* Sender);

protected:
    void LayoutRead() override;

private:
    // What both passage hot spots do (Image2 or Image3), with the current row.
    void PlayHotSpot(int image);
    // The passage spots of the page shown, in the order of their
    // recordings; none for an entry without a page.
    std::vector<PracticeTools::Spot> SpotsOfPage() const;

    const TextReadingContent::Row* shownRow_ = nullptr;  // the page last loaded

    std::unique_ptr<PracticeTools> practice_;
};

extern TForm3* Form3;
