#include "CVantrelApp.h"

int main(int argc, char** argv)
{
    const auto system = CreateWindowSystem(argc, argv);
    CVantrelApp app(*system);
    return app.InitInstance();
}
