// The games screen under a real X display: the player module takes the game
// area on first show, "游戏一" loads the game beside the executable and its
// first frame appears, presses during a load end in one emulator, a slow
// load plays and a stalled one gives the box, failures
// come to the error box and a later good game still plays, a dead page
// process is recovered, saving works, embedded sound is heard (also when it
// wakes an output resting in a silence), and the page can reach nothing but
// its own files.

#include "TestSupport.h"

#include "screens/Unit4.h"
#include "base/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QScreen>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QElapsedTimer>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <utility>

namespace {

const QColor kSolid(0xC8, 0x1E, 0x3C);         // the fixture movie's colour
const QColor kSaved(0x20, 0xC0, 0x40);         // the saving movie's colour when all went well
const QColor kClockStarted(0x80, 0x80, 0x80);  // the clock movie before three seconds of frames and timer
const QColor kClockDone(0x20, 0xA0, 0xA0);     // and after

QString GamePath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/game2.swf"); }
QString UpperCaseGamePath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/GAME2.SWF"); }

void RemoveGames()
{
    QFile::remove(GamePath());
    QFile::remove(UpperCaseGamePath());
}

void PutGame(const QByteArray& bytes)
{
    QFile file(GamePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(LEARN3A_FIXTURES "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture %s missing", name);
    return file.readAll();
}

QWebEnginePage* PageOf(TForm4& f)
{
    auto* view = qobject_cast<QWebEngineView*>(f.ShockwaveFlash1->View());
    return view ? view->page() : nullptr;
}

// Runs a script in the player's page and waits for its result.
QVariant Evaluate(TForm4& f, const QString& script)
{
    QVariant result;
    bool done = false;
    if (!PageOf(f)) {
        qWarning("no player page to run: %s", qPrintable(script));
        return result;
    }
    PageOf(f)->runJavaScript(script, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    for (int waited = 0; !done && waited < 5000; waited += 10)
        QTest::qWait(10);
    if (!done)
        qWarning("no answer from the page to: %s", qPrintable(script));
    return result;
}

// The colour an X screenshot shows in the game area, by default in its middle.
QColor GameAreaColour(TForm4& f, std::optional<QPoint> inArea = std::nullopt)
{
    const QRect area = f.ShockwaveFlash1->BoundsRect();
    const QPoint at = f.Surface()->mapToGlobal(inArea ? area.topLeft() + *inArea : area.center());
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, at.x() - 2, at.y() - 2, 5, 5).toImage();
    return shot.pixelColor(2, 2);
}

bool Near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) < 8 && qAbs(a.green() - b.green()) < 8 && qAbs(a.blue() - b.blue()) < 8;
}

void Press(TForm4& f) { f.BitBtn1->Button()->click(); }

// Counts the repaints of a widget and of the widgets inside it.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget)
    {
        widget.installEventFilter(this);
        for (QWidget* inside : widget.findChildren<QWidget*>())
            inside->installEventFilter(this);
    }
    int Paints() const { return paints_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints_;
        return QObject::eventFilter(watched, event);
    }

private:
    int paints_ = 0;
};

}  // namespace

class GamesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RemoveGames(); }
    void cleanupTestCase() { RemoveGames(); }
    // Each case on a screen of its own, as the program builds it: no player
    // before its first show.
    void init();
    void cleanup() { games_.reset(); }
    void gameAppearsAndStaysWhenHidden();
    void gameGoesOnWhileHidden();
    void stillGameIsNotRedrawn();
    void pressesDuringTheFirstLoadEndInOneEmulator();
    void slowLoadPlaysAndStalledLoadGivesTheBox();
    void badGamesComeToTheErrorBoxAndALaterGoodOnePlays();
    void deadPageProcessIsRecovered();
    void savingWorks();
    void chineseDeviceTextIsDrawn();
    void filesBesideTheGameLoad();
    void runawayGameIsStopped();
    void stoppedEmulatorGivesTheBox();
    void embeddedSoundIsHeard();
    void soundAfterSilenceIsHeardAtOnce();
    void soundStartedWhileHiddenIsHeard();
    void pageReachesNothingElse();

private:
    // Shows the screen and presses "游戏一" with `fixture` as the game, until it plays.
    bool StartGame(const char* fixture);

    std::unique_ptr<TForm4> games_;
};

namespace {
// The pixels of an X screenshot of a rectangle of the game area that pass `test`.
int PixelsThat(TForm4& f, const QRect& inArea, const std::function<bool(QColor)>& test)
{
    const QPoint at = f.Surface()->mapToGlobal(f.ShockwaveFlash1->BoundsRect().topLeft() + inArea.topLeft());
    const QImage shot =
        QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), inArea.width(), inArea.height()).toImage();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            count += test(shot.pixelColor(x, y));
    return count;
}

int DarkPixels(TForm4& f, const QRect& inArea)
{
    return PixelsThat(f, inArea, [](QColor c) { return qGray(c.rgb()) < 96; });
}
}  // namespace

void GamesTest::init()
{
    Boxes().Take();
    games_ = BuildScreen<TForm4>();
    QVERIFY(!games_->ShockwaveFlash1->Active());
}

bool GamesTest::StartGame(const char* fixture)
{
    PutGame(Fixture(fixture));
    games_->Show();
    if (!QTest::qWaitForWindowExposed(games_.get()))
        return false;
    Press(*games_);
    return QTest::qWaitFor([this] { return games_->ShockwaveFlash1->Playing(); }, 30000);
}

void GamesTest::gameAppearsAndStaysWhenHidden()
{
    PutGame(Fixture("solid.swf"));
    // The current directory plays no part: the game lies beside the program.
    QTemporaryDir elsewhere;
    const QString old = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());

    games_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(games_.get()));
    QVERIFY(games_->ShockwaveFlash1->Active());
    QTRY_COMPARE(games_->ShockwaveFlash1->View()->geometry().size(), QSize(721, 609));
    QElapsedTimer pressed;
    pressed.start();
    Press(*games_);
    QVERIFY(pressed.elapsed() < 1000);  // the press does not wait for the load
    QCOMPARE(games_->ShockwaveFlash1->Movie(), GamePath());
    QTRY_VERIFY_WITH_TIMEOUT(games_->ShockwaveFlash1->Playing(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(Near(GameAreaColour(*games_), kSolid), 10000);
    QDir::setCurrent(old);

    // Hidden and shown again: the same game, not loaded again.
    const int loads = games_->ShockwaveFlash1->Loads();
    games_->hide();
    QTest::qWait(300);
    games_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(games_.get()));
    QTest::qWait(500);
    QCOMPARE(games_->ShockwaveFlash1->Loads(), loads);
    QTRY_VERIFY_WITH_TIMEOUT(Near(GameAreaColour(*games_), kSolid), 10000);
    QVERIFY(Boxes().Take().empty());

    // "游戏二" to "游戏五" do nothing.
    games_->BitBtn2->Button()->click();
    games_->BitBtn5->Button()->click();
    QCOMPARE(games_->ShockwaveFlash1->Loads(), loads);
    QVERIFY(Boxes().Take().empty());
}

// Hidden as soon as its game started, the screen's game goes on: its frames
// and its timer count the seconds, and shown again it shows at once what
// they reached, at full size.
void GamesTest::gameGoesOnWhileHidden()
{
    QVERIFY(StartGame("clock.swf"));
    QTRY_VERIFY_WITH_TIMEOUT(Near(GameAreaColour(*games_), kClockStarted), 10000);
    games_->hide();
    QTRY_COMPARE(Evaluate(*games_, QStringLiteral("document.visibilityState")).toString(), QStringLiteral("hidden"));
    QTest::qWait(4000);
    games_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(games_.get()));
    QElapsedTimer shown;
    shown.start();
    QTRY_VERIFY_WITH_TIMEOUT(Near(GameAreaColour(*games_), kClockDone), 2000);
    QVERIFY2(shown.elapsed() < 1000, "the game stood still while hidden");
    const QColor corner = GameAreaColour(*games_, QPoint(3, 3));
    QVERIFY2(Near(corner, kClockDone), qPrintable(corner.name()));  // the whole area, not a corner of it
    QVERIFY(Boxes().Take().empty());
}

// A game whose picture stands still is not drawn again and again (the clock
// movie, 30 frames a second, shows the same grey for three seconds): the
// view is not repainted meanwhile, and the change that ends the stillness
// shows at once, over the whole area.
void GamesTest::stillGameIsNotRedrawn()
{
    QVERIFY(StartGame("clock.swf"));
    QTRY_VERIFY_WITH_TIMEOUT(Near(GameAreaColour(*games_), kClockStarted), 10000);
    QTest::qWait(200);  // the frames that brought the grey
    const PaintCounter paints(*games_->ShockwaveFlash1->View());
    QElapsedTimer still;
    still.start();
    while (still.elapsed() < 1000 && Near(GameAreaColour(*games_), kClockStarted))
        QTest::qWait(50);
    QVERIFY2(paints.Paints() <= 2,
             qPrintable(
                 QStringLiteral("%1 repaints in %2 ms of a still picture").arg(paints.Paints()).arg(still.elapsed())));
    QTRY_VERIFY_WITH_TIMEOUT(Near(GameAreaColour(*games_), kClockDone), 10000);
    const QColor corner = GameAreaColour(*games_, QPoint(3, 3));
    QVERIFY2(Near(corner, kClockDone), qPrintable(corner.name()));
    QVERIFY(Boxes().Take().empty());
}

// A child's double press while the player is still starting: one emulator,
// playing the file as it was at the last press.
void GamesTest::pressesDuringTheFirstLoadEndInOneEmulator()
{
    PutGame(Fixture("solid.swf"));
    games_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(games_.get()));
    Press(*games_);
    QTest::qWait(100);
    PutGame(Fixture("saved.swf"));  // what the second press finds
    Press(*games_);
    QTRY_VERIFY_WITH_TIMEOUT(games_->ShockwaveFlash1->Playing(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(Near(GameAreaColour(*games_), kSaved), 10000);
    QTest::qWait(1000);
    QCOMPARE(Evaluate(*games_, QStringLiteral("document.querySelectorAll('ruffle-player').length")).toInt(), 1);
    QVERIFY(Near(GameAreaColour(*games_), kSaved));
    QVERIFY(Boxes().Take().empty());
}

namespace {
// A reply whose bytes come in evenly over `spreadMs` (none ever when it is
// 0), as a machine far slower than this one takes a file in. The web engine
// reads it on a thread of its own.
class TricklingReply : public QIODevice {
public:
    TricklingReply(QByteArray bytes, int spreadMs, QObject* parent)
        : QIODevice(parent), bytes_(std::move(bytes)), spreadMs_(spreadMs)
    {
        clock_.start();
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        connect(&tick_, &QTimer::timeout, this, [this] { emit readyRead(); });
        tick_.start(250);
    }
    bool isSequential() const override { return true; }
    qint64 size() const override { return bytes_.size(); }
    qint64 bytesAvailable() const override { return Due() - read_ + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return read_ >= bytes_.size(); }

protected:
    qint64 readData(char* data, qint64 most) override
    {
        if (atEnd())
            return -1;  // the end of a sequential device
        const qint64 count = std::min(most, Due() - read_);
        std::memcpy(data, bytes_.constData() + read_, size_t(count));
        read_ += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 Due() const
    {
        return spreadMs_ > 0 ? std::min<qint64>(bytes_.size(), bytes_.size() * clock_.elapsed() / spreadMs_) : 0;
    }

    const QByteArray bytes_;
    const int spreadMs_;
    QElapsedTimer clock_;
    std::atomic<qint64> read_{0};
    QTimer tick_;
};

// Put in front of the player's own scheme while it lives: the game comes as
// a TricklingReply, everything else as the player serves it.
class SlowGame : public QWebEngineUrlSchemeHandler {
public:
    SlowGame(QWebEngineProfile& profile, int spreadMs)
        : profile_(profile),
          player_(const_cast<QWebEngineUrlSchemeHandler*>(profile.urlSchemeHandler(kScheme))),
          spreadMs_(spreadMs)
    {
        profile_.removeUrlSchemeHandler(player_);
        profile_.installUrlSchemeHandler(kScheme, this);
    }
    ~SlowGame() override
    {
        profile_.removeUrlSchemeHandler(this);
        profile_.installUrlSchemeHandler(kScheme, player_);
    }
    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        if (job->requestUrl().host() != QLatin1String("game")) {
            player_->requestStarted(job);
            return;
        }
        QFile game(GamePath());
        QVERIFY(game.open(QIODevice::ReadOnly));
        job->reply("application/x-shockwave-flash", new TricklingReply(game.readAll(), spreadMs_, job));
    }

private:
    static constexpr const char* kScheme = "learn3a";
    QWebEngineProfile& profile_;
    QWebEngineUrlSchemeHandler* player_;
    const int spreadMs_;
};
}  // namespace

// A slow machine: the game's bytes come in over longer than a load may go
// without a step forward, and it plays, "Loading the game…" in the middle of
// the area until then. Bytes that never come: the box, once the load has
// stood still that long, and the sign goes.
void GamesTest::slowLoadPlaysAndStalledLoadGivesTheBox()
{
    const QRect middle(160, 270, 400, 70);
    PutGame(Fixture("solid.swf"));
    games_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(games_.get()));
    QTRY_VERIFY(PageOf(*games_));
    QCOMPARE(DarkPixels(*games_, middle), 0);
    {
        SlowGame slow(*PageOf(*games_)->profile(), 14000);
        QElapsedTimer pressed;
        pressed.start();
        Press(*games_);
        QTRY_VERIFY_WITH_TIMEOUT(DarkPixels(*games_, middle) > 100, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(games_->ShockwaveFlash1->Playing(), 40000);
        qInfo("the slow game played %lld ms after the press", pressed.elapsed());
        QVERIFY(pressed.elapsed() > 12000);
        // The sign has gone: the game's colour all over the middle.
        QTRY_COMPARE_WITH_TIMEOUT(PixelsThat(*games_, middle, [](QColor c) { return !Near(c, kSolid); }), 0, 10000);
        QVERIFY(Boxes().Take().empty());
    }
    {
        SlowGame stalled(*PageOf(*games_)->profile(), 0);
        Press(*games_);
        QTRY_VERIFY_WITH_TIMEOUT(DarkPixels(*games_, middle) > 100, 5000);
        QStringList boxes;
        for (int waited = 0; boxes.isEmpty() && waited < 40000; waited += 50) {
            QTest::qWait(50);
            boxes = Boxes().TakeTexts();
        }
        QCOMPARE(boxes, QStringList{"The movie could not be played."});
        QVERIFY(!games_->ShockwaveFlash1->Playing());
        QTRY_COMPARE(DarkPixels(*games_, middle), 0);
    }
}

void GamesTest::badGamesComeToTheErrorBoxAndALaterGoodOnePlays()
{
    games_->Show();
    const QString path = QDir::toNativeSeparators(GamePath());
    QFile::remove(GamePath());
    Press(*games_);
    QCOMPARE(Boxes().TakeTexts(), QStringList{"The movie " + path + " cannot be opened."});

    PutGame(QByteArray("<html>not a movie</html>"));
    Press(*games_);
    QCOMPARE(Boxes().TakeTexts(), QStringList{"The file " + path + " is not a Flash movie."});

    // A movie cut after its 8-byte header, and a header over garbage: the
    // box comes at once, from the press itself, and the emulator's own
    // panel never shows.
    const QByteArray solid = Fixture("solid.swf");
    for (const QByteArray& bad : {solid.left(8), solid.left(solid.size() / 2),
                                  QByteArray("FWS\x0a\xff\xff\xff\x7f") + QByteArray(4000, '\x5a')}) {
        PutGame(bad);
        Press(*games_);
        QCOMPARE(Boxes().TakeTexts(), QStringList{"The movie " + path + " is damaged or incomplete."});
    }
    QCOMPARE(games_->ShockwaveFlash1->Loads(), 0);  // none of them reached the player

    // Each press starts from a clean player: the good game shows, found
    // under its name in another letter case too.
    RemoveGames();
    QVERIFY(QFile::copy(QStringLiteral(LEARN3A_FIXTURES "/saved.swf"), UpperCaseGamePath()));
    Press(*games_);
    QTRY_VERIFY_WITH_TIMEOUT(games_->ShockwaveFlash1->Playing(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(Near(GameAreaColour(*games_), kSaved), 10000);
    QVERIFY(Boxes().Take().empty());
    RemoveGames();
}

// The page's process killed: the error box once; the next press plays the
// game again in a fresh page.
void GamesTest::deadPageProcessIsRecovered()
{
    QVERIFY(StartGame("solid.swf"));
    const qint64 pid = PageOf(*games_)->renderProcessPid();
    QVERIFY(pid > 0);
    QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
    QStringList boxes;
    for (int waited = 0; boxes.isEmpty() && waited < 10000; waited += 50) {
        QTest::qWait(50);
        boxes = Boxes().TakeTexts();
    }
    QTest::qWait(500);
    boxes += Boxes().TakeTexts();  // once
    QCOMPARE(boxes, QStringList{"The game stopped unexpectedly; press its button to start it again."});

    Press(*games_);
    QTRY_VERIFY_WITH_TIMEOUT(games_->ShockwaveFlash1->Playing(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(Near(GameAreaColour(*games_), kSolid), 10000);
    QVERIFY(PageOf(*games_)->renderProcessPid() != pid);
    QVERIFY(Boxes().Take().empty());
}

// A game that keeps its score: the movie sees a usable address of its own,
// and a shared object it saves reads back (for the run).
void GamesTest::savingWorks()
{
    QVERIFY(StartGame("saved.swf"));
    QTRY_VERIFY2_WITH_TIMEOUT(Near(GameAreaColour(*games_), kSaved), qPrintable(GameAreaColour(*games_).name()), 10000);
}

// An analyser put between the page's audio contexts and their output,
// before the page is loaded again: window.heardPeak is the loudest sample
// it has seen, window.heardContexts the contexts that sent it. Removed when
// it goes.
class AudioTap {
public:
    explicit AudioTap(TForm4& games) : games_(games)
    {
        script_.setName(QStringLiteral("audio-tap"));
        script_.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script_.setWorldId(QWebEngineScript::MainWorld);
        script_.setSourceCode(QStringLiteral(R"(
            window.heardPeak = 0;
            window.heardContexts = new Set();
            (function () {
                const connect = AudioNode.prototype.connect;
                const analysers = new Map();
                AudioNode.prototype.connect = function (target, ...rest) {
                    const result = connect.call(this, target, ...rest);
                    if (target instanceof AudioDestinationNode) {
                        window.heardContexts.add(this.context);
                        let analyser = analysers.get(this.context);
                        if (!analyser) {
                            analyser = this.context.createAnalyser();
                            analysers.set(this.context, analyser);
                            const samples = new Float32Array(analyser.fftSize);
                            setInterval(function () {
                                analyser.getFloatTimeDomainData(samples);
                                for (const v of samples) window.heardPeak = Math.max(window.heardPeak, Math.abs(v));
                            }, 20);
                        }
                        connect.call(this, analyser);
                    }
                    return result;
                };
            })();)"));
        QWebEnginePage* page = PageOf(games_);
        page->scripts().insert(script_);
        page->triggerAction(QWebEnginePage::Reload);
        QTest::qWait(1500);
    }
    ~AudioTap() { PageOf(games_)->scripts().remove(script_); }

    void Forget() { Evaluate(games_, QStringLiteral("window.heardPeak = 0")); }
    // The loudest sample seen, waiting up to `ms` for one over 0.1.
    double Peak(int ms)
    {
        double peak = Evaluate(games_, QStringLiteral("window.heardPeak")).toDouble();
        for (int waited = 0; waited < ms && peak < 0.1; waited += 100) {
            QTest::qWait(100);
            peak = Evaluate(games_, QStringLiteral("window.heardPeak")).toDouble();
        }
        return peak;
    }
    // Whether every audio context still open is playing to its output.
    bool AllRunning()
    {
        return Evaluate(games_, QStringLiteral("[...window.heardContexts].every(function (c) {"
                                               " return c.state !== 'suspended'; })"))
            .toBool();
    }
    // How long, up to `ms`, every audio context stayed playing (checked each 100 ms).
    int RunningFor(int ms)
    {
        int waited = 0;
        for (; waited < ms && AllRunning(); waited += 100)
            QTest::qWait(100);
        return waited;
    }

private:
    TForm4& games_;
    QWebEngineScript script_;
};

// A movie whose sound is embedded in it: what it plays reaches the page's
// audio output. The demo game's chime is such a sound.
// Chinese words in device fonts are drawn, whatever font the text field
// names: four characters at 64 pixels leave thousands of dark pixels.
void GamesTest::chineseDeviceTextIsDrawn()
{
    QVERIFY(StartGame("chinese.swf"));
    QTRY_VERIFY_WITH_TIMEOUT(DarkPixels(*games_, QRect(20, 10, 680, 100)) > 1500, 15000);
    const char* const fonts[] = {"宋体", "_sans", "Arial", "No Such Font"};
    for (int i = 0; i < 4; ++i) {
        const int dark = DarkPixels(*games_, QRect(20, 10 + 150 * i, 680, 100));
        qInfo("%s: %d dark pixels", fonts[i], dark);
        QVERIFY2(dark > 1500, fonts[i]);
    }
    QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    shot.save(QStringLiteral(LEARN3A_FIXTURES "/../chinese-text.png"));
    QVERIFY(Boxes().Take().empty());
}

// A game that loads its parts by relative address: a text file beside it,
// a movie and a picture in a folder below; what lies above its folder stays
// out of reach. The movie turns green when all of that held.
void GamesTest::filesBesideTheGameLoad()
{
    const QDir folder(QCoreApplication::applicationDirPath());
    QVERIFY(folder.mkpath(QStringLiteral("parts")));
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(folder.filePath(QStringLiteral("beside.txt")), "beside\n");
    write(folder.filePath(QStringLiteral("parts/part.swf")), Fixture("solid.swf"));
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(folder.filePath(QStringLiteral("parts/picture.png"))));
    write(folder.filePath(QStringLiteral("../outside.txt")), "beside\n");
    QVERIFY(StartGame("beside.swf"));
    // Grey while loading, then green, or red with the blue part saying what went wrong.
    const auto settled = [&] {
        const QColor c = GameAreaColour(*games_);
        return Near(c, QColor(0x20, 0xC0, 0x40)) || (c.red() > 0xB0 && c.green() < 0x10);
    };
    QTRY_VERIFY_WITH_TIMEOUT(settled(), 15000);
    const QColor colour = GameAreaColour(*games_);
    QFile::remove(folder.filePath(QStringLiteral("beside.txt")));
    QFile::remove(folder.filePath(QStringLiteral("../outside.txt")));
    QDir(folder.filePath(QStringLiteral("parts"))).removeRecursively();
    QVERIFY2(Near(colour, QColor(0x20, 0xC0, 0x40)), qPrintable(colour.name()));
    QVERIFY(Boxes().Take().empty());
}

// A movie that eats memory is stopped before it presses the machine: its
// page process ended (and its memory with it) within 30 s, the box saying
// why, and the next press plays in a fresh page.
void GamesTest::runawayGameIsStopped()
{
    PutGame(Fixture("runaway.swf"));
    games_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(games_.get()));
    QElapsedTimer pressed;
    pressed.start();
    Press(*games_);
    QTRY_VERIFY_WITH_TIMEOUT(PageOf(*games_)->renderProcessPid() > 0, 10000);
    const qint64 pid = PageOf(*games_)->renderProcessPid();
    qint64 peak = 0;
    QStringList boxes;
    while (boxes.isEmpty() && pressed.elapsed() < 30000) {
        QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
        if (statm.open(QIODevice::ReadOnly))
            peak = std::max(peak, statm.readAll().split(' ').value(1).toLongLong() * 4096);
        QTest::qWait(100);
        boxes = Boxes().TakeTexts();
    }
    const qint64 toBox = pressed.elapsed();
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(QStringLiteral("/proc/%1").arg(pid)), 5000);
    qInfo("runaway: page process peaked at %lld MiB, box after %lld ms, the process gone %lld ms after the press",
          peak / (1024 * 1024), toBox, pressed.elapsed());
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].contains(QLatin1String("too much memory")), qPrintable(boxes[0]));

    PutGame(Fixture("solid.swf"));
    Press(*games_);
    QTRY_VERIFY_WITH_TIMEOUT(games_->ShockwaveFlash1->Playing(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(Near(GameAreaColour(*games_), kSolid), 10000);
    QVERIFY(Boxes().Take().empty());
}

// A shared-object file for the movie's name `name` holding one property, x,
// an object nested `depth` levels deep (AMF0).
QByteArray NestedSharedObject(const QByteArray& name, int depth)
{
    QByteArray body;
    const auto u16 = [&body](int v) { body.append(char(v >> 8)).append(char(v & 0xFF)); };
    body.append("TCSO").append("\x00\x04\x00\x00\x00\x00", 6);
    u16(int(name.size()));
    body.append(name).append("\x00\x00\x00\x00", 4);  // AMF0
    u16(1);
    body.append('x');
    for (int i = 0; i < depth; ++i) {
        body.append('\x03');
        u16(1);
        body.append('c');
    }
    body.append("\x01\x01", 2);  // the innermost value: true
    for (int i = 0; i < depth; ++i)
        body.append("\x00\x00\x09", 3);
    body.append('\x00');
    QByteArray file("\x00\xBF", 2);
    const quint32 length = quint32(body.size());
    file.append(char(length >> 24)).append(char(length >> 16)).append(char(length >> 8)).append(char(length));
    return file + body;
}

// The emulator stopped in ways it has no panel for come to the box, and the
// next press plays in a fresh emulator: a script recursing past any stack,
// and a saved object nested too deep to read, which is set aside so that
// the game then plays without it (blue: nothing saved).
void GamesTest::stoppedEmulatorGivesTheBox()
{
    const QString player =
        QStringLiteral("The game stopped because of an error in the game player; press its button to start it again.");
    const QString process = QStringLiteral("The game stopped unexpectedly; press its button to start it again.");
    const auto boxesWithin = [](int ms) {
        QStringList boxes;
        for (int waited = 0; boxes.isEmpty() && waited < ms; waited += 50) {
            QTest::qWait(50);
            boxes = Boxes().TakeTexts();
        }
        QTest::qWait(500);
        return boxes + Boxes().TakeTexts();  // once
    };
    QVERIFY(StartGame("recursion.swf"));
    QCOMPARE(boxesWithin(15000), QStringList{player});
    PutGame(Fixture("solid.swf"));
    Press(*games_);
    QTRY_VERIFY_WITH_TIMEOUT(games_->ShockwaveFlash1->Playing(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(Near(GameAreaColour(*games_), kSolid), 10000);

    const QDir store(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                     QStringLiteral("/learn3a/SharedObjects/localhost") + QDir::cleanPath(GamePath()));
    QVERIFY(store.mkpath(QStringLiteral(".")));
    const QString sol = store.filePath(QStringLiteral("game%2Fgame2.swf%2Flearn3a-nested.sol"));
    QFile::remove(sol + QStringLiteral(".damaged"));
    {
        QFile file(sol);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(NestedSharedObject("learn3a-nested", 14000));  // within the 100 KB a movie may keep
    }
    PutGame(Fixture("nestedsave.swf"));
    Press(*games_);
    // Read past the stack, the emulator stops, or its process with it.
    const QStringList boxes = boxesWithin(15000);
    QVERIFY2(boxes == QStringList{player} || boxes == QStringList{process}, qPrintable(boxes.join(u'|')));
    QVERIFY(QFile::exists(sol + QStringLiteral(".damaged")));
    QVERIFY(!QFile::exists(sol));
    Press(*games_);
    QTRY_VERIFY_WITH_TIMEOUT(games_->ShockwaveFlash1->Playing(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(Near(GameAreaColour(*games_), QColor(0x20, 0x40, 0xC0)), 10000);
    QVERIFY(Boxes().Take().empty());
}

void GamesTest::embeddedSoundIsHeard()
{
    games_->Show();
    QTRY_VERIFY(games_->ShockwaveFlash1->View());
    PutGame(Fixture("tone.swf"));
    AudioTap tap(*games_);
    Press(*games_);
    QTRY_VERIFY_WITH_TIMEOUT(games_->ShockwaveFlash1->Playing(), 30000);
    double peak = tap.Peak(5000);
    QVERIFY2(peak > 0.1, qPrintable(QStringLiteral("loudest sample at the page's output: %1").arg(peak)));

    // The demo game: a right match rings its chime.
    QFile::remove(GamePath());
    QVERIFY(QFile::copy(QStringLiteral(LEARN3A_DEMO_GAME), GamePath()));
    Press(*games_);
    QTRY_VERIFY_WITH_TIMEOUT(games_->ShockwaveFlash1->Playing(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!tap.AllRunning(), 5000);  // silent, its output rests
    tap.Forget();
    QWidget* content = games_->ShockwaveFlash1->View()->focusProxy();
    QVERIFY(content);
    QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(170, 150));  // the word "sun"
    QTest::qWait(300);
    QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(530, 265));  // the sun
    peak = tap.Peak(3000);
    QVERIFY2(peak > 0.1, qPrintable(QStringLiteral("loudest sample after a right match: %1").arg(peak)));
}

// Shown and silent for a second, the game's audio output rests; a sound the
// game starts then wakes it, and goes on unbroken.
void GamesTest::soundAfterSilenceIsHeardAtOnce()
{
    games_->Show();
    QTRY_VERIFY(games_->ShockwaveFlash1->View());
    PutGame(Fixture("latetone.swf"));
    AudioTap tap(*games_);
    Press(*games_);
    QTRY_VERIFY_WITH_TIMEOUT(games_->ShockwaveFlash1->Playing(), 30000);
    tap.Forget();
    QTRY_VERIFY_WITH_TIMEOUT(!tap.AllRunning(), 1900);  // the tone starts two seconds after the game
    QVERIFY(tap.Peak(0) < 0.01);
    const double peak = tap.Peak(4000);
    QVERIFY2(peak > 0.1, qPrintable(QStringLiteral("loudest sample after the silence: %1").arg(peak)));
    const int running = tap.RunningFor(2000);
    QVERIFY2(running >= 2000, qPrintable(QStringLiteral("paused after %1 ms").arg(running)));
    QVERIFY(Boxes().Take().empty());
}

// Hidden and silent, the game's audio output rests; a sound the game starts
// then is still heard, and goes on when the screen is shown again.
void GamesTest::soundStartedWhileHiddenIsHeard()
{
    games_->Show();
    QTRY_VERIFY(games_->ShockwaveFlash1->View());
    PutGame(Fixture("latetone.swf"));
    AudioTap tap(*games_);
    Press(*games_);
    QTRY_VERIFY_WITH_TIMEOUT(games_->ShockwaveFlash1->Playing(), 30000);
    games_->hide();
    tap.Forget();
    QTest::qWait(1000);  // still silent: the tone starts two seconds after the game
    QVERIFY(tap.Peak(0) < 0.01);
    const double hidden = tap.Peak(6000);
    QVERIFY2(hidden > 0.1, qPrintable(QStringLiteral("loudest sample while hidden: %1").arg(hidden)));
    // and it goes on, unbroken: its output is not paused while it sounds.
    const int running = tap.RunningFor(2000);
    QVERIFY2(running >= 2000, qPrintable(QStringLiteral("paused after %1 ms").arg(running)));
    games_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(games_.get()));
    QTest::qWait(500);
    tap.Forget();
    const double shown = tap.Peak(2000);
    QVERIFY2(shown > 0.1, qPrintable(QStringLiteral("loudest sample shown again: %1").arg(shown)));
    QVERIFY(Boxes().Take().empty());
}

// Requests to anything but the program's own scheme never leave the page.
void GamesTest::pageReachesNothingElse()
{
    QVERIFY(StartGame("solid.swf"));
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    connect(&server, &QTcpServer::newConnection, this, [&] {
        ++connections;
        delete server.nextPendingConnection();
    });
    const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
    Evaluate(*games_,
             QStringLiteral("var r = []; var img = new Image(); img.src = '%1img';"
                            "fetch('%1fetch').then(() => r.push('fetched'), () => r.push('blocked'));"
                            "var x = new XMLHttpRequest(); x.open('GET', 'file:///etc/passwd');"
                            "x.onload = () => r.push('file read'); x.onerror = () => r.push('file blocked'); x.send();"
                            "var s = new WebSocket('ws://127.0.0.1:%2/'); 0;")
                 .arg(address)
                 .arg(server.serverPort()));
    QTest::qWait(2000);
    QCOMPARE(Evaluate(*games_, QStringLiteral("r.sort().join(',')")).toString(),
             QStringLiteral("blocked,file blocked"));
    QCOMPARE(connections, 0);

    // Sound needs no click inside the page first: audio runs from the start.
    Evaluate(*games_, QStringLiteral("var ctx = new AudioContext(); 0;"));
    QTest::qWait(500);
    QCOMPARE(Evaluate(*games_, QStringLiteral("ctx.state")).toString(), QStringLiteral("running"));
}

LEARN3A_TEST_MAIN(GamesTest)
#include "test_games.moc"
