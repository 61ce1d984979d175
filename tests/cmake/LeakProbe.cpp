// Leaks one block on purpose: LeakSanitizer works on this machine when its report names it.
#include <cstdlib>

void* volatile g_block = nullptr;

int main() {
    g_block = std::malloc(64);
    g_block = nullptr;
    return 0;
}
