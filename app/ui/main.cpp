/*
 * Creates the application object on the stack and returns InitInstance's result as the exit code.
 */
#include "app/ui/app.h"

int main(int argc, char** argv)
{
    COzrelRIVIzErizApp theApp;
    return theApp.InitInstance(argc, argv);
}
