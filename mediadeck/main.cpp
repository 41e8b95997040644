/*
 * Runs the application with mediadeck as its form.
 */
#include "forms/application.h"
#include "mediadeck.h"

int main(int argc, char** argv) {
    forms::Application application(argc, argv, QStringLiteral("mediadeck"));
    return application.run<mediadeck>();
}
