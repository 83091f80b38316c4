// The player module's entry: the object the program finds in it, which makes
// players once the web engine has what it needs.

#include "player/SchemeHandler.h"
#include "player/WebGamePlayer.h"
#include "ui/GamePlayer.h"

#include <QObject>
#include <memory>
#include <unistd.h>
#include <utility>

namespace {

// Chromium's own switches, chosen for a 721x609 game on machines without a
// GPU: one renderer process, and the audio service in the program's process
// (the network service already is, and the GPU is off), no WebGL. The
// renderer, where the untrusted movie runs, stays a process of its own
// inside the sandbox.
// WebAssembly is compiled function by function as the emulator first runs
// it, rather than all at once, and only by the baseline compiler
// (Liftoff), the one every wasm function starts on; the optimising compiler
// steps in only for a function the baseline one cannot take. Re-compiling the
// emulator's hot functions with the optimiser left much memory in the page
// process and delayed the first frame; a game heavy on script costs more
// processor without it, a light one the same. The code still
// runs in the same wasm sandbox, bounds checks and all: this chooses a
// compiler, not what the movie may do.
// The script heap's young generation stays within 1 MiB a half: the page's
// script makes small, short-lived objects (the emulator's calls into the
// page), and a larger one only grew to hold them between collections.
const char* const kWebEngineSwitches =
    "--renderer-process-limit=1 --disable-features=AudioServiceOutOfProcess,SpareRendererForSitePerProcess "
    "--disable-3d-apis "
    "--js-flags=--wasm-lazy-compilation,--no-wasm-tier-up,--no-wasm-dynamic-tiering,--max-semi-space-size=1";

// Before the web engine is first used.
void PrepareWebEngine()
{
    QByteArray switches = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    switches += (switches.isEmpty() ? "" : " ");
    switches += kWebEngineSwitches;
    // The web engine's own sandbox cannot start for the superuser; the
    // movie is still fenced in by the player's request guard. Without the
    // sandbox, the two zygote processes, which exist to start page processes
    // inside it, only hold memory: the page process is started directly.
    if (geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        switches += " --no-zygote";
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", switches);
    SchemeHandler::Register();
}

}  // namespace

class WebPlayerModule : public QObject, public GamePlayerModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID LEARN3A_GAME_PLAYER_MODULE_IID)
    Q_INTERFACES(GamePlayerModule)

public:
    std::unique_ptr<GamePlayer> CreatePlayer(QWidget& area, const FlashSettings& settings,
                                             const QString& runtimeDirectory, GamePlayerEvents events) override
    {
        if (!prepared_) {
            PrepareWebEngine();
            prepared_ = true;
        }
        return std::make_unique<WebGamePlayer>(area, settings, runtimeDirectory, std::move(events));
    }

private:
    bool prepared_ = false;
};

#include "PlayerModule.moc"
