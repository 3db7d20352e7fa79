// What one small TCP send costs the sender on the loopback, in processor time: the
// floor under any server that sends each of its pages a message of its own.
//
//   tcp_verzenden [CONNECTIONS [BYTES [ROUNDS [PAUSE [wekken]]]]]
//
// Opens CONNECTIONS (200) connections on the loopback to a reader in a child process,
// then sends BYTES (200) to each of them in turn, ROUNDS (500) times with PAUSE ms (10)
// between rounds as a clock's ticks have, and prints the sender's user and system time
// per send. On the loopback the system time includes delivering the data to the
// receiving socket, which over a network card the receiving computer does.
//
// The reader looks at its sockets in turn without waiting in the system, so no send has
// to wake it: the least a send can cost. With "wekken" it waits for its sockets in
// epoll, as a browser or the load benchmark's pages do, and the sender pays for waking
// it too: with a PAUSE of 1000, the clock's own case.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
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
    const int pauze = argc > 4 ? std::atoi(argv[4]) : 10;
    const bool wekken = argc > 5 && std::strcmp(argv[5], "wekken") == 0;
    if (verbindingen < 1 || bytes < 1 || rondes < 1 || pauze < 0 || (argc > 5 && !wekken)) {
        std::fprintf(stderr, "usage: %s [CONNECTIONS [BYTES [ROUNDS [PAUSE [wekken]]]]]\n",
                     argv[0]);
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
        if (wekken) {
            const int ep = epoll_create1(0);
            for (const int v : s) {
                epoll_event e{};
                e.events = EPOLLIN;
                e.data.fd = v;
                epoll_ctl(ep, EPOLL_CTL_ADD, v, &e);
            }
            std::vector<epoll_event> klaar(s.size());
            for (;;) {
                const int n = epoll_wait(ep, klaar.data(), int(klaar.size()), -1);
                for (int i = 0; i < n; ++i)
                    if (recv(klaar[size_t(i)].data.fd, buffer.data(), buffer.size(), 0) == 0)
                        _exit(0);
            }
        }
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
        std::this_thread::sleep_for(std::chrono::milliseconds(pauze));
    }
    getrusage(RUSAGE_SELF, &na);
    const double keer = double(rondes) * verbindingen;
    std::printf("%d connections, %d bytes, %d rounds %d ms apart%s: user %.2f us, system "
                "%.2f us a send\n",
                verbindingen, bytes, rondes, pauze, wekken ? ", the reader woken" : "",
                (Seconden(na.ru_utime) - Seconden(voor.ru_utime)) / keer * 1e6,
                (Seconden(na.ru_stime) - Seconden(voor.ru_stime)) / keer * 1e6);
    for (const int v : s)
        close(v);
    kill(lezer, SIGKILL);
    waitpid(lezer, nullptr, 0);
    return 0;
}
