// A session manager of the X session protocol (XSMP), just enough to take one client
// through a logout that is cancelled or carried out, as a desktop does.
//
//   sessiebeheerder ADRESBESTAND annuleer|sterf
//
// Listens, and writes the address a client takes from SESSION_MANAGER into ADRESBESTAND.
// Once a client has registered and saved for the first time, and SIGUSR1 has come, it
// asks the client to save for a logout (save both, shutdown, any interaction). When the
// client has saved, it either cancels the logout ("annuleer") and stays connected, or
// ends the session ("sterf"). Each step is a line on standard output: aangemeld, opgeslagen 1|0,
// geannuleerd or gestorven, and weg when the client goes. Ends when the client has gone:
// with status 0 after the last step, 1 before it; or with 1 after 30 seconds.

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

enum class Stap { Wachten, EersteOpslag, Aangemeld, Afmelden, Geannuleerd, Gestorven };

struct Sessie {
    SmsConn klant = nullptr;
    IceConn verbinding = nullptr;
    Stap stap = Stap::Wachten;
    bool annuleren = true;
    bool weg = false;
};

Sessie sessie;
volatile std::sig_atomic_t afmelden = 0;

extern "C" void OpAfmelden(int)
{
    afmelden = 1;
}

void Meld(const char *regel)
{
    std::printf("%s\n", regel);
    std::fflush(stdout);
}

// Only clients on this machine, through the local socket: no one else may join the test.
Bool AlleenLokaal(char *naam)
{
    return naam && std::strncmp(naam, "local/", 6) == 0;
}

Status Registreer(SmsConn klant, SmPointer, char *vorigeId)
{
    char *id = SmsGenerateClientID(klant);
    if (!id)
        return 0;
    SmsRegisterClientReply(klant, id);
    std::free(id);
    std::free(vorigeId);
    // The protocol asks a new client for a first, local save straight away.
    SmsSaveYourself(klant, SmSaveLocal, False, SmInteractStyleNone, False);
    sessie.stap = Stap::EersteOpslag;
    return 1;
}

void Opgeslagen(SmsConn klant, SmPointer, Bool gelukt)
{
    if (sessie.stap == Stap::EersteOpslag) {
        Meld("aangemeld");
        sessie.stap = Stap::Aangemeld;
        return;
    }
    if (sessie.stap != Stap::Afmelden)
        return;
    Meld(gelukt ? "opgeslagen 1" : "opgeslagen 0");
    if (sessie.annuleren) {
        SmsShutdownCancelled(klant);
        sessie.stap = Stap::Geannuleerd;
        Meld("geannuleerd");
    } else {
        SmsDie(klant);
        sessie.stap = Stap::Gestorven;
        Meld("gestorven");
    }
}

void Interactie(SmsConn klant, SmPointer, int)
{
    SmsInteract(klant);
}

void InteractieKlaar(SmsConn, SmPointer, Bool) {}

void OpslagGevraagd(SmsConn klant, SmPointer, int, Bool, int, Bool, Bool)
{
    // Only this manager starts a save.
    SmsSaveComplete(klant);
}

void Fase2(SmsConn klant, SmPointer)
{
    SmsSaveYourselfPhase2(klant);
}

bool Klaar()
{
    return sessie.stap == Stap::Geannuleerd || sessie.stap == Stap::Gestorven;
}

// The client has gone, with a goodbye or without.
void Weg()
{
    if (sessie.klant)
        SmsCleanUp(sessie.klant);
    if (sessie.verbinding) {
        IceSetShutdownNegotiation(sessie.verbinding, False);
        IceCloseConnection(sessie.verbinding);
    }
    sessie.klant = nullptr;
    sessie.verbinding = nullptr;
    Meld("weg");
    sessie.weg = true;
}

void Sluit(SmsConn, SmPointer, int aantal, char **redenen)
{
    SmFreeReasons(aantal, redenen);
    Weg();
}

void Eigenschappen(SmsConn, SmPointer, int aantal, SmProp **eigenschappen)
{
    for (int i = 0; i < aantal; ++i)
        SmFreeProperty(eigenschappen[i]);
    std::free(eigenschappen);
}

void Verwijder(SmsConn, SmPointer, int aantal, char **namen)
{
    for (int i = 0; i < aantal; ++i)
        std::free(namen[i]);
    std::free(namen);
}

void Vraag(SmsConn klant, SmPointer)
{
    SmsReturnProperties(klant, 0, nullptr);
}

Status NieuweKlant(SmsConn klant, SmPointer, unsigned long *masker, SmsCallbacks *terug, char **)
{
    if (sessie.klant)
        return 0;
    sessie.klant = klant;
    std::memset(terug, 0, sizeof *terug);
    terug->register_client.callback = Registreer;
    terug->interact_request.callback = Interactie;
    terug->interact_done.callback = InteractieKlaar;
    terug->save_yourself_request.callback = OpslagGevraagd;
    terug->save_yourself_phase2_request.callback = Fase2;
    terug->save_yourself_done.callback = Opgeslagen;
    terug->close_connection.callback = Sluit;
    terug->set_properties.callback = Eigenschappen;
    terug->delete_properties.callback = Verwijder;
    terug->get_properties.callback = Vraag;
    *masker = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
              SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
              SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
              SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    return 1;
}

// Reading or writing failed: the client dropped the connection. Processing the
// messages then reports the error, and the connection is closed there.
void Verloren(IceConn) {}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3 ||
        (std::strcmp(argv[2], "annuleer") != 0 && std::strcmp(argv[2], "sterf") != 0)) {
        std::fprintf(stderr, "usage: %s ADRESBESTAND annuleer|sterf\n", argv[0]);
        return 2;
    }
    sessie.annuleren = std::strcmp(argv[2], "annuleer") == 0;
    std::signal(SIGUSR1, OpAfmelden);

    char fout[256] = "";
    if (!SmsInitialize("klok", "1.0", NieuweKlant, nullptr, AlleenLokaal, sizeof fout, fout)) {
        std::fprintf(stderr, "sessiebeheerder: %s\n", fout);
        return 1;
    }
    IceSetIOErrorHandler(Verloren);
    int aantal = 0;
    IceListenObj *luisteraars = nullptr;
    if (!IceListenForConnections(&aantal, &luisteraars, sizeof fout, fout)) {
        std::fprintf(stderr, "sessiebeheerder: %s\n", fout);
        return 1;
    }
    std::string adres;
    for (int i = 0; i < aantal; ++i) {
        IceSetHostBasedAuthProc(luisteraars[i], AlleenLokaal);
        char *id = IceGetListenConnectionString(luisteraars[i]);
        if (std::strncmp(id, "local/", 6) == 0)
            adres = id;
        std::free(id);
    }
    if (adres.empty()) {
        std::fprintf(stderr, "sessiebeheerder: no local socket to listen on\n");
        return 1;
    }
    if (FILE *bestand = std::fopen(argv[1], "w")) {
        std::fprintf(bestand, "%s\n", adres.c_str());
        std::fclose(bestand);
    } else {
        std::perror(argv[1]);
        return 1;
    }

    const auto einde = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < einde) {
        if (sessie.weg)
            return Klaar() ? 0 : 1;
        if (afmelden && sessie.stap == Stap::Aangemeld) {
            sessie.stap = Stap::Afmelden;
            SmsSaveYourself(sessie.klant, SmSaveBoth, True, SmInteractStyleAny, False);
        }
        std::vector<pollfd> wacht;
        for (int i = 0; i < aantal; ++i)
            wacht.push_back({IceGetListenConnectionNumber(luisteraars[i]), POLLIN, 0});
        if (sessie.verbinding)
            wacht.push_back({IceConnectionNumber(sessie.verbinding), POLLIN, 0});
        if (::poll(wacht.data(), wacht.size(), 100) <= 0)
            continue;
        if (sessie.verbinding && wacht.back().revents != 0 &&
            IceProcessMessages(sessie.verbinding, nullptr, nullptr) == IceProcessMessagesIOError)
            Weg();
        for (int i = 0; i < aantal; ++i) {
            if (!(wacht[size_t(i)].revents & POLLIN))
                continue;
            IceAcceptStatus status;
            IceConn verbinding = IceAcceptConnection(luisteraars[i], &status);
            if (!verbinding)
                continue;
            // One client only.
            if (sessie.verbinding || sessie.weg)
                IceCloseConnection(verbinding);
            else
                sessie.verbinding = verbinding;
        }
    }
    std::fprintf(stderr, "sessiebeheerder: nothing more happened in 30 s\n");
    return 1;
}
