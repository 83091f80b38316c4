// One start of the program, as its main block does it (all four screens
// built, the home screen shown), to the home screen's first complete paint.
// Prints the milliseconds since the process started to that paint, and the
// peak resident size once the program also shows a text page. Run in the
// content folder; bench/startup.sh runs it and the bare window in turn.

#include "FirstPaint.h"
#include "app/Application.h"
#include "app/Platform.h"
#include "app/Startup.h"
#include "screens/Unit1.h"
#include "screens/Unit3.h"

#include <QCoreApplication>
#include <memory>

namespace {
// The text reading screen with its first page, painted.
void ShowAPage()
{
    Form3->Show();
    Form3->ComboBox1->Pick(0);
    Form3->Surface()->repaint();
}
}  // namespace

int main(int, char** argv)
{
    ProgramPlatform platform(argv[0]);
    TApplication application(QCoreApplication::applicationFilePath());
    std::unique_ptr<FirstPaint> watch;
    return application.Execute([&] {
        CreateScreens(application);
        watch = std::make_unique<FirstPaint>(Form1->Surface(), &ShowAPage);
    });
}
