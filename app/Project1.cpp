// The main block: the application object, the four screens in order, the loop.

#include "app/Application.h"
#include "app/Platform.h"
#include "app/Startup.h"

#include <QCoreApplication>

int main(int, char* argv[])
{
    ProgramPlatform platform(argv[0]);
    TApplication application(QCoreApplication::applicationFilePath());
    return application.Execute([&application] { CreateScreens(application); });
}
