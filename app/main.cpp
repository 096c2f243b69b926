#include "Application.h"
#include "Tphy3.h"

int main(int argc, char **argv)
{
    Application::keepPixelSizes();
    Application app(argc, argv);
    Tphy3 phy3;
    phy3.show();
    return app.exec();
}
