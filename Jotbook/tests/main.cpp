/*
 * Hands the command line to the shared test runner under the name Jotbook.
 */
#include "forms/testing/formstest.h"

int main(int argc, char** argv) {
    return forms::testing::runTests(argc, argv, QStringLiteral("Jotbook"));
}
