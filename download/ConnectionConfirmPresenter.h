#pragma once
// What the connection confirmation shows: the port the program waits on, the
// instruction naming the model, which family's picture, and whether the user
// pressed OK (only OK makes isOk true).

#include <QString>
#include <cstdint>

class ConnectionConfirmPresenter {
public:
    enum class Picture { Kavo, Selkor, Lorvek, Tarsel, None };

    // Reads the configured port and model.
    void load();
    QString portLine() const { return m_portLine; }
    QString instruction() const { return m_instruction; }
    Picture picture() const { return m_picture; }
    static Picture pictureFor(int32_t code);

    bool isOk() const { return m_okPressed; }
    void ok() { m_okPressed = true; }
    void cancel() { m_okPressed = false; }

private:
    QString m_portLine;
    QString m_instruction;
    Picture m_picture = Picture::None;
    bool m_okPressed = false;
};
