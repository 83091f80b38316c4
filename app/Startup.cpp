/*
 * Initializes the application before any screen exists, then creates the four screens in a fixed
 * order, Form1 first.
 */
#include "app/Startup.h"

#include "app/Application.h"
#include "screens/Unit1.h"
#include "screens/Unit2.h"
#include "screens/Unit3.h"
#include "screens/Unit4.h"

void CreateScreens(TApplication& application)
{
    application.Initialize();
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.CreateForm(Form3);
    application.CreateForm(Form4);
}
