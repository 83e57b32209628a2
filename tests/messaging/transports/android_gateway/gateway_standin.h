#pragma once

#include "platform/os/text.h"

#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

// The stand-in of the phone's SMS gateway (gateway_standin.py) on 127.0.0.1 at a free port,
// for one test or benchmark; it ends with this object.
class CGatewayStandIn {
public:
    struct Request {
        int connection = 0;
        Text method;
        Text path;
        Text query;
        bool auth = false;     // the right Basic-auth header
        bool authSent = false; // any
        QJsonObject body;
        int answer = 0;
        bool accepted = false; // this POST gave the message its id
    };

    static constexpr const char* kPassword = "s3cr3t-Pw";

    CGatewayStandIn();
    ~CGatewayStandIn();
    CGatewayStandIn(const CGatewayStandIn&) = delete;
    CGatewayStandIn& operator=(const CGatewayStandIn&) = delete;

    // Starts it with these options (see its --help); empty on success, else what went wrong.
    // With tls, it speaks https with a certificate for 127.0.0.1 made by CaFile()'s CA.
    Text Start(const QStringList& options = {}, bool tls = false);
    // Ends it by its process id; what it recorded stays readable.
    void Stop();
    bool Running() const { return m_process.state() == QProcess::Running; }

    Text Url() const;
    // A file of mode 0600 holding kPassword.
    Text PasswordFile() const { return m_dir.filePath("password"); }
    Text CaFile() const { return m_dir.filePath("ca.pem"); }
    // Replaces what steers it (see the script's description).
    void Control(const QJsonObject& control);

    std::vector<Request> Requests() const;
    // The numbers of accepted messages, one entry per acceptance.
    QStringList AcceptedNumbers() const;
    // Distinct connections the requests came on.
    int Connections() const;

private:
    Text MakeCertificates();

    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    bool m_tls = false;
};
