// What one small TCP send costs the sender on the loopback, in processor time: the
// floor under any server that sends each of its pages a message of its own.
//
//   tcp_verzenden [CONNECTIONS [BYTES [ROUNDS]]]
//
// Opens CONNECTIONS (200) connections on the loopback to a reader in a child process,
// then sends BYTES (200) to each of them in turn, ROUNDS (500) times with a pause
// between rounds as a clock's ticks have, and prints the sender's user and system time
// per send. On the loopback the system time includes delivering the data to the
// receiving socket, which over a network card the receiving computer does.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

double Seconden(const timeval &t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    const int verbindingen = argc > 1 ? std::atoi(argv[1]) : 200;
    const int bytes = argc > 2 ? std::atoi(argv[2]) : 200;
    const int rondes = argc > 3 ? std::atoi(argv[3]) : 500;
    if (verbindingen < 1 || bytes < 1 || rondes < 1) {
        std::fprintf(stderr, "usage: %s [CONNECTIONS [BYTES [ROUNDS]]]\n", argv[0]);
        return 2;
    }
    const int luister = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t lengte = sizeof adres;
    if (luister < 0 || bind(luister, reinterpret_cast<sockaddr *>(&adres), sizeof adres) != 0 ||
        listen(luister, verbindingen) != 0 ||
        getsockname(luister, reinterpret_cast<sockaddr *>(&adres), &lengte) != 0) {
        std::perror("tcp_verzenden: listen");
        return 1;
    }
    const pid_t lezer = fork();
    if (lezer == 0) {
        std::vector<int> s(size_t(verbindingen), -1);
        for (int &v : s) {
            v = socket(AF_INET, SOCK_STREAM, 0);
            if (connect(v, reinterpret_cast<sockaddr *>(&adres), sizeof adres) != 0)
                _exit(1);
        }
        std::vector<char> buffer(65536);
        for (;;) {
            bool iets = false;
            for (const int v : s) {
                const ssize_t n = recv(v, buffer.data(), buffer.size(), MSG_DONTWAIT);
                if (n == 0)
                    _exit(0);
                iets = iets || n > 0;
            }
            if (!iets)
                usleep(200);
        }
    }
    std::vector<int> s(size_t(verbindingen), -1);
    for (int &v : s) {
        v = accept(luister, nullptr, nullptr);
        const int aan = 1;
        setsockopt(v, IPPROTO_TCP, TCP_NODELAY, &aan, sizeof aan);
    }
    const std::vector<char> bericht(size_t(bytes), 'x');
    rusage voor{}, na{};
    getrusage(RUSAGE_SELF, &voor);
    for (int r = 0; r < rondes; ++r) {
        for (const int v : s)
            send(v, bericht.data(), bericht.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        usleep(10000);
    }
    getrusage(RUSAGE_SELF, &na);
    const double keer = double(rondes) * verbindingen;
    std::printf("%d connections, %d bytes, %d rounds: user %.2f us, system %.2f us a send\n",
                verbindingen, bytes, rondes,
                (Seconden(na.ru_utime) - Seconden(voor.ru_utime)) / keer * 1e6,
                (Seconden(na.ru_stime) - Seconden(voor.ru_stime)) / keer * 1e6);
    for (const int v : s)
        close(v);
    kill(lezer, SIGKILL);
    waitpid(lezer, nullptr, 0);
    return 0;
}
