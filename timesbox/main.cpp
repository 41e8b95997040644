/*
 * Starts the application as timesbox and runs Form1 in it.
 */
#include "application.h"
#include "form1.h"

int main(int argc, char** argv) {
    forms::Application app(argc, argv, QStringLiteral("timesbox"));
    return app.run<Form1>();
}
