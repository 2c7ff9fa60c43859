// The peer of the command line: a bare console application that prints one line.

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::printf("X1 = 2; X2 = 1\n");
    return 0;
}
