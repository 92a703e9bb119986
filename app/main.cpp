// Trelvo: prints every complete file dropped into a watched folder.
int main()
{
    return 0;
}
