/*
 * Makes a control of a kind named in a layout, such as "TLabel", from a fixed table of
 * constructors; a kind missing from the table yields null.
 */
#include "ui/ControlFactory.h"

#include "ui/BitBtn.h"
#include "ui/ComboBox.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/MediaPlayer.h"
#include "ui/Memo.h"
#include "ui/ShockwaveFlash.h"

#include <QHash>

namespace {

using ControlMaker = std::unique_ptr<TComponent> (*)(TForm& owner);

template <class Kind>
std::unique_ptr<TComponent> Make(TForm& owner)
{
    return std::make_unique<Kind>(owner);
}

const QHash<QString, ControlMaker>& Makers()
{
    // Built on first use and shared by every later call.
    static const QHash<QString, ControlMaker> makers = {
        {QStringLiteral("TImage"), &Make<TImage>},
        {QStringLiteral("TLabel"), &Make<TLabel>},
        {QStringLiteral("TBitBtn"), &Make<TBitBtn>},
        {QStringLiteral("TComboBox"), &Make<TComboBox>},
        {QStringLiteral("TMemo"), &Make<TMemo>},
        {QStringLiteral("TShockwaveFlash"), &Make<TShockwaveFlash>},
        {QStringLiteral("TMediaPlayer"), &Make<TMediaPlayer>},
    };
    return makers;
}

}  // namespace

std::unique_ptr<TComponent> CreateComponent(const QString& kind, TForm& owner)
{
    // value() gives a null function pointer for an unknown kind, which is then returned as a null
    // control.
    const ControlMaker maker = Makers().value(kind);
    return maker ? maker(owner) : nullptr;
}
