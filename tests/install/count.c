#include <stdio.h>
#include <tarrowusb.h>

int main(void) {
    printf("%d devices, stale handle %d\n", CountTarrows(), TestTarrowHandle(NULL));
    return 0;
}
