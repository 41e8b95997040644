/*
 * Runs Calculation as the form of an application named abacor.
 */
#include "calculation.h"
#include "forms/application.h"

int main(int argc, char** argv) {
    forms::Application app(argc, argv, QStringLiteral("abacor"));
    return app.run<Calculation>();
}
