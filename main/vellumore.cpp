#include <cstdio>

int main(int argc, char** argv)
{
    std::printf("Vellumore %s\n", VM_VERSION);
    return 0;
}
