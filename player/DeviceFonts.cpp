#include "player/DeviceFonts.h"

#include <QFile>
#include <cstddef>
#include <fontconfig/fontconfig.h>
#include <hb-subset.h>
#include <iconv.h>
#include <initializer_list>
#include <malloc.h>
#include <memory>
#include <type_traits>
#include <utility>

namespace {

template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;

struct FaceInFile {
    QString file;
    int index = 0;
};

// Whether `family` is one of the names of the font `match`. A font has a
// name in each language it was made for, and fontconfig puts the one in the
// desktop's language first ("文泉驿微米黑" on a Chinese one).
bool IsNamed(FcPattern* match, const char* family)
{
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (QString::fromUtf8(reinterpret_cast<const char*>(name))
                .compare(QLatin1String(family), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The first of `families` that is installed and holds Chinese text.
FaceInFile FirstInstalled(std::initializer_list<const char*> families)
{
    for (const char* family : families) {
        Owned<FcPattern, FcPatternDestroy> pattern(FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, nullptr));
        FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        Owned<FcPattern, FcPatternDestroy> match(FcFontMatch(nullptr, pattern.get(), &result));
        FcChar8* file = nullptr;
        FcCharSet* characters = nullptr;
        int index = 0;
        if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &characters) != FcResultMatch ||
            FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch)
            continue;
        // fontconfig always matches something: only the family asked for counts.
        if (IsNamed(match.get(), family) && FcCharSetHasChar(characters, 0x82F9))  // 苹
            return {QString::fromUtf8(reinterpret_cast<const char*>(file)), index};
    }
    return {};
}

// Unicode blocks a lesson's text comes from, besides its Chinese characters;
// Korean and scripts no lesson writes are left out.
constexpr std::pair<hb_codepoint_t, hb_codepoint_t> kLessonBlocks[] = {
    {0x0020, 0x024F},  // Latin, with the pinyin vowels
    {0x02B0, 0x036F},  // spacing and combining tone marks
    {0x0370, 0x04FF},  // Greek and Cyrillic, as GB 2312 has them
    {0x2000, 0x2BFF},  // punctuation, arrows, maths, boxes, shapes, symbols
    {0x3000, 0x33FF},  // CJK punctuation, kana, bopomofo, enclosed forms
    {0xFE30, 0xFE4F},  // vertical and compatibility forms
    {0xFF00, 0xFFEF},  // full-width forms
};

// The characters of GB 2312, the set simplified Chinese text is written in;
// the whole of the unified ideographs would cost the emulator twice as much.
void AddGb2312(hb_set_t* characters)
{
    const iconv_t toUnicode = iconv_open("UTF-32LE", "GB2312");
    if (toUnicode == reinterpret_cast<iconv_t>(-1))
        return;
    for (unsigned row = 0xA1; row <= 0xFE; ++row) {
        for (unsigned cell = 0xA1; cell <= 0xFE; ++cell) {
            char code[2] = {static_cast<char>(row), static_cast<char>(cell)};
            char32_t character = 0;
            char* in = code;
            char* out = reinterpret_cast<char*>(&character);
            size_t inLeft = sizeof code, outLeft = sizeof character;
            if (iconv(toUnicode, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1) && outLeft == 0)
                hb_set_add(characters, character);
            iconv(toUnicode, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(toUnicode);
}

}  // namespace

QByteArray DeviceFont::CutForLessons(const QString& path, unsigned index)
{
    Owned<hb_blob_t, hb_blob_destroy> file(hb_blob_create_from_file_or_fail(path.toLocal8Bit().constData()));
    if (!file)
        return {};
    Owned<hb_face_t, hb_face_destroy> face(hb_face_create(file.get(), index));
    Owned<hb_subset_input_t, hb_subset_input_destroy> input(hb_subset_input_create_or_fail());
    if (!input)
        return {};
    hb_set_t* characters = hb_subset_input_unicode_set(input.get());
    for (const auto& [first, last] : kLessonBlocks)
        hb_set_add_range(characters, first, last);
    AddGb2312(characters);
    Owned<hb_face_t, hb_face_destroy> cut(hb_subset_or_fail(face.get(), input.get()));
    if (!cut)
        return {};
    Owned<hb_blob_t, hb_blob_destroy> blob(hb_face_reference_blob(cut.get()));
    unsigned length = 0;
    const char* bytes = hb_blob_get_data(blob.get(), &length);
    return QByteArray(bytes, static_cast<int>(length));
}

DeviceFont::DeviceFont()
{
    const FaceInFile face = FirstInstalled({"WenQuanYi Micro Hei", "Noto Sans CJK SC"});
    file_ = face.file;
    if (!file_.isEmpty())
        data_ = std::async(std::launch::async, [face] {
                    QByteArray cut = CutForLessons(face.file, face.index);
                    if (cut.isEmpty()) {  // the whole file, as fontconfig found it usable
                        QFile whole(face.file);
                        if (whole.open(QIODevice::ReadOnly))
                            cut = whole.readAll();
                    }
                    malloc_trim(0);  // the cut's working memory, held by this thread's arena otherwise
                    return cut;
                }).share();
}

QByteArray DeviceFont::Data() const { return data_.valid() ? data_.get() : QByteArray(); }
