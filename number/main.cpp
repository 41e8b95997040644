/*
 * Starts the application under the name "number" and runs Form1.
 */
#include "application.h"
#include "form1.h"

int main(int argc, char** argv) {
    forms::Application app(argc, argv, QStringLiteral("number"));
    return app.run<Form1>();
}
