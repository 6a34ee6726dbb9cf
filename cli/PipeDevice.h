#pragma once
// Standard input as a device the project reader takes when it is a pipe. The reader refuses a
// file device that is no regular file, for a pipe opened by its name could keep it waiting for
// ever; here the user pipes the project in and the reader reads it to its end (never past the
// largest project).
#include <QFile>
#include <QIODevice>

class PipeDevice : public QIODevice {
public:
    explicit PipeDevice(QFile& pipe) : m_pipe(pipe) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }

    bool isSequential() const override { return true; }

protected:
    // Waits for what the pipe brings; 0 once it has ended.
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = m_pipe.read(data, maxSize);
        if (n < 0)
            setErrorString(m_pipe.errorString());
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile& m_pipe;
};
