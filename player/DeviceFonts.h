#pragma once

#include <QByteArray>
#include <QString>
#include <future>

// The font a movie's device text is drawn with, for text in any of the
// names Flash knew ("_sans", "宋体", "Arial" ...): an installed sans face that
// holds Chinese glyphs, found through fontconfig.
//
// The emulator copies the whole font file once for every face in it, and
// every new emulator fetches it again, so it is handed one face only, cut to
// the characters a Chinese lesson writes (the Chinese of GB 2312, Latin
// with the pinyin marks, punctuation and symbols, full-width forms). The cut is made on a
// worker thread from construction on.
class DeviceFont {
public:
    DeviceFont();

    // The file the face comes from; empty when no such font is installed.
    QString File() const { return file_; }
    // The face as a font file, waiting for the cut; empty without a font.
    QByteArray Data() const;

    // The face at `index` of the font file `path`, cut to the characters above;
    // empty when the file cannot be read as a font.
    static QByteArray CutForLessons(const QString& path, unsigned index = 0);

private:
    QString file_;
    std::shared_future<QByteArray> data_;
};
