/*
 * Runs form1 as the start-up form under the title "first".
 */
#include "form1.h"
#include "forms/application.h"

int main(int argc, char** argv) {
    forms::Application app(argc, argv, QStringLiteral("first"));
    return app.run<form1>();
}
