#include <cstdio>

int main() {
    std::puts("stillpress: the engine is not built yet.");
    return 0;
}
