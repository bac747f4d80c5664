#include "CVantrelApp.h"

int main(int argc, char** argv)
{
    CVantrelApp app(argc, argv);
    return app.InitInstance();
}
