#include "app/Startup.h"

#include "app/Application.h"
#include "media/MediaPlayer.h"
#include "screens/Unit1.h"
#include "screens/Unit2.h"
#include "screens/Unit3.h"
#include "screens/Unit4.h"

void RegisterProgramControls(TApplication& application) { RegisterMediaPlayer(application.Audio()); }

void CreateScreens(TApplication& application)
{
    application.Initialize();
    RegisterProgramControls(application);
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.CreateForm(Form3);
    application.CreateForm(Form4);
}
