import QtQuick
import QtTest
import Brenvox

TestCase {
    name: "Splash"
    when: windowShown
    width: 1000
    height: 900

    Component {
        id: splashComponent
        SplashView { width: 1000; height: 900 }
    }

    function find(root, name) {
        const item = findChild(root, name)
        verify(item !== null, "no item " + name)
        return item
    }

    function test_layout() {
        const splash = createTemporaryObject(splashComponent, this)
        const bar = find(splash, "splashAppBar")
        compare(bar.height, 40)
        compare(find(splash, "splashTitle").text, "Brenvox Mobile HMI")

        const logo = find(splash, "splashLogo")
        compare(logo.height, 400)
        // Drawn on a loading thread: it comes a moment after the splash.
        tryVerify(() => logo.status === Image.Ready, 5000, "the logo loads")
        // Its size follows its status on the next layout.
        tryVerify(() => logo.width > 0 && logo.paintedWidth > 0, 5000, "the logo is drawn")
        verify(find(splash, "splashProgress").running)

        const text = find(splash, "splashText")
        compare(text.text, "Initializing...")
        compare(text.font.family, "Montserrat")
        compare(text.fontInfo.family, "Montserrat")
        compare(text.font.pixelSize, 24)
        compare(text.lineCount, 1)
        compare(String(text.color), "#000000")

        // One centred column from the top: logo, indicator, a 50 px gap, the text.
        const progress = find(splash, "splashProgress")
        const logoBottom = logo.mapToItem(splash.contentItem, 0, logo.height).y
        const progressTop = progress.mapToItem(splash.contentItem, 0, 0).y
        const textTop = text.mapToItem(splash.contentItem, 0, 0).y
        compare(logo.mapToItem(splash.contentItem, 0, 0).y, 0)
        compare(progressTop, logoBottom)
        compare(textTop - (progressTop + progress.height), 50)
        const centre = splash.contentItem.width / 2
        fuzzyCompare(text.mapToItem(splash.contentItem, text.width / 2, 0).x, centre, 1)
        fuzzyCompare(logo.mapToItem(splash.contentItem, logo.width / 2, 0).x, centre, 1)
    }

    Component {
        id: signinComponent
        SigninScreen { width: 1000; height: 900 }
    }

    function picturesAhead(root) {
        const found = []
        const walk = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.objectName === "signinPictureAhead")
                    found.push(child)
                walk(child)
            }
        }
        walk(root)
        return found
    }

    // Each picture of the sign-in screen is decoded ahead while the splash shows, asked for as that
    // screen asks for it (the picture cache knows a picture by its source, size and fill).
    function test_signinPicturesAreDecodedAhead() {
        const splash = createTemporaryObject(splashComponent, this)
        const ahead = picturesAhead(splash)
        const signin = createTemporaryObject(signinComponent, this)
        for (const name of ["signinHero", "signinLogo"]) {
            const picture = find(signin, name)
            const match = ahead.find(image => image.source.toString() === picture.source.toString())
            verify(match !== undefined, "nothing decodes " + picture.source + " ahead")
            verify(match.asynchronous)
            verify(!match.visible)
            compare(match.fillMode, picture.fillMode)
            tryVerify(() => match.status === Image.Ready && picture.status === Image.Ready, 5000,
                      name + " loads")
            compare(match.sourceSize, picture.sourceSize)
        }
    }
}
