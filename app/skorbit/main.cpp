#include <cstdio>

int main() {
    std::puts("skorbit: nothing to play yet");
    return 0;
}
