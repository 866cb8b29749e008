#pragma once

#include "core/messages/MessageReceiver.h"
#include "core/messages/WindowMessage.h"

#include <QList>
#include <QObject>

#include <functional>

// Stands in for a window that screens send messages to (the main window, a bill form) and keeps
// what it is sent.
class MessageRecorder : public QObject, public MessageReceiver
{
public:
    MessageRecorder() : MessageReceiver(this) {}
    void WndProc(const WindowMessage &message) override
    {
        received.append(message);
        if (onMessage)
            onMessage(message);
        MessageReceiver::WndProc(message);
    }
    QList<WindowMessage> received;
    // Plays the receiving window's part, e.g. taking what was handed over with the message.
    std::function<void(const WindowMessage &)> onMessage;
};
