// A library planted where lumetta-qr must never look for its check plug-in: loading it
// leaves a file named "planted-plugin-ran" in the current folder.
#include <fcntl.h>
#include <unistd.h>

__attribute__((constructor)) static void markLoaded() {
    const int file = ::open("planted-plugin-ran", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (file >= 0) ::close(file);
}
