#pragma once

// Qt's own texts (the buttons and titles of the colour dialog, the message box) in
// Dutch, like every other text of the clock, whatever language the desktop speaks.

class QTranslator;

// Installs Qt's Dutch texts on the application, when the system has them; without them
// Qt's dialogs speak English. Returns the translator installed (owned by the
// application), or nullptr.
QTranslator *LaadQtTeksten();
