#pragma once
// The application: owns the toolkit's application object and runs the main window.

#include <QApplication>

class CVantrelApp {
public:
    CVantrelApp(int& argc, char** argv);

    // Runs the main window modally; the program ends when it returns. Always 0.
    int InitInstance();

private:
    QApplication application;
};
