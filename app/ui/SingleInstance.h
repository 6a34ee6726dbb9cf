#pragma once
// One running instance per user: a lock file held for the life of the first instance and a
// local server on which a second instance asks the first to come to the front, or to open the
// projects it was started with. Both live in a folder that only the user can enter, so that
// nobody else can plant them; the server also turns away a peer of another user.
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

class QLocalServer;
class QLocalSocket;

class CSingleInstance : public QObject {
    Q_OBJECT
public:
    // The key of the current user's settings root, so that each user (and each test's settings
    // folder) has an instance of its own.
    static QString DefaultKey();

    // The user's private runtime folder (the session's, or one in the settings root), created
    // with mode 0700 when missing; empty when no folder of the user's own can be had.
    static QString PrivateFolder();
    static QString LockFilePath(const QString& key);
    static QString ServerPath(const QString& key);

    explicit CSingleInstance(QString key = DefaultKey(), QObject* parent = nullptr);
    ~CSingleInstance() override;

    // True for the first instance: the lock is held and the server listens. A lock left by a
    // process that has died is taken over. Without a private folder the program runs unguarded
    // rather than not at all.
    bool TryAcquire();
    void Release();

    // The main window that a second instance brings forward; until it is set, requests are
    // answered by doing nothing.
    void SetWindow(QWidget* window) { m_window = window; }

    // A second instance's call: asks the first to come forward; false when none answered.
    static bool AskRunningToActivate(const QString& key, int timeoutMs = 1000);
    // Asks the first to come forward and open the projects (absolute paths); paths that do not
    // fit in one request are sent as a plain activation. False when none answered.
    static bool AskRunningToOpen(const QString& key, const QStringList& absolutePaths, int timeoutMs = 1000);

    static void Activate(QWidget* window);

signals:
    void activated();
    // A second start's projects that may be opened; sent also while no window is set, for the
    // program to open once it is ready.
    void openRequested(const QStringList& paths);

private:
    void onConnection();
    void serve(QLocalSocket* socket);
    // Every well-formed request brings the window forward; paths are those that may be opened.
    void onRequest(const QStringList& paths);
    static bool send(const QString& key, const QByteArray& request, int timeoutMs);

    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    QPointer<QWidget> m_window;
    bool m_bOwner = false;
};
