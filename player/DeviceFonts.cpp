#include "player/DeviceFonts.h"

#include <fontconfig/fontconfig.h>
#include <memory>

namespace {

// The first of `families` that is installed and holds Chinese text.
QString FileOfFirst(std::initializer_list<const char*> families)
{
    for (const char* family : families) {
        std::unique_ptr<FcPattern, void (*)(FcPattern*)> pattern(
            FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, nullptr), FcPatternDestroy);
        FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        std::unique_ptr<FcPattern, void (*)(FcPattern*)> match(FcFontMatch(nullptr, pattern.get(), &result),
                                                             FcPatternDestroy);
        FcChar8* matched = nullptr;
        FcChar8* file = nullptr;
        FcCharSet* characters = nullptr;
        if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &matched) != FcResultMatch ||
            FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &characters) != FcResultMatch)
            continue;
        // fontconfig always matches something: only the family asked for counts.
        if (QString::fromUtf8(reinterpret_cast<const char*>(matched)).compare(QLatin1String(family), Qt::CaseInsensitive) == 0 &&
            FcCharSetHasChar(characters, 0x82F9))  // 苹
            return QString::fromUtf8(reinterpret_cast<const char*>(file));
    }
    return {};
}

}  // namespace

QMap<QString, QString> ChineseDeviceFontFiles()
{
    QMap<QString, QString> files;
    const QString sans = FileOfFirst({"WenQuanYi Micro Hei", "Noto Sans CJK SC"});
    if (!sans.isEmpty())
        files.insert(QStringLiteral("sans"), sans);
    return files;
}
