/*
 * Creates the runtime, runs Module1::Main through it and returns its result.
 */
#include "Module1.h"

#include "forms/application.h"

int main(int argc, char** argv) {
    forms::Application application(argc, argv, QStringLiteral("Jotbook"));
    return application.run(&Module1::Main);
}
