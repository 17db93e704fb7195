#include "support/Sandbox.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const veldrane::test::Sandbox sandbox;
    return RUN_ALL_TESTS();
}
